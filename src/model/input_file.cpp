/*
 * Opens a path without blocking, judges the resulting descriptor by type and size, and only then
 * wraps it in a stdio stream. Each refusal is recorded in the result, with errno where a system
 * call failed, and the reason text is later built from that record.
 */
#include "input_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

InputOpen open_input_file(const char* path, long long max_size) {
    InputOpen result;
    if (path == nullptr || *path == '\0') {
        result.refusal = InputRefusal::cannot_open;
        result.error = ENOENT;
        return result;
    }
    // Non-blocking, so that a FIFO without a writer cannot hold the program.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.refusal = errno == EISDIR ? InputRefusal::folder : InputRefusal::cannot_open;
        result.error = errno;
        return result;
    }
    struct stat st {};
    // Asks the descriptor, not the path, so type and size describe the file actually opened even
    // if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        result.refusal = InputRefusal::cannot_open;
        result.error = errno;
    } else if (S_ISDIR(st.st_mode)) {
        result.refusal = InputRefusal::folder;
    } else if (!S_ISREG(st.st_mode)) {
        result.refusal = InputRefusal::not_regular;
    } else if (max_size > 0 && static_cast<long long>(st.st_size) > max_size) {
        result.refusal = InputRefusal::too_large;
    } else {
        // Opened with no other status flag that F_SETFL changes: clearing them all clears O_NONBLOCK.
        result.size = static_cast<long long>(st.st_size);
        if (::fcntl(fd, F_SETFL, 0) != 0 || (result.file = ::fdopen(fd, "rb")) == nullptr) {
            result.refusal = InputRefusal::cannot_open;
            result.error = errno;
        }
    }
    // On success the stream owns fd, and fclose releases it; on every refusal after the open it is
    // closed here.
    if (result.file == nullptr) ::close(fd);
    return result;
}

std::FILE* open_regular_file(const char* path, long long max_size) { return open_input_file(path, max_size).file; }

// Pass the max_size given to the open, since the result does not keep it.
std::string input_refusal_reason(const InputOpen& open, long long max_size) {
    switch (open.refusal) {
    case InputRefusal::none: return std::string();
    case InputRefusal::folder: return "This is a folder, not a file";
    case InputRefusal::not_regular: return "This is not a regular file but a device, pipe or socket";
    case InputRefusal::too_large: return "The file is larger than " + std::to_string(max_size) + " bytes";
    case InputRefusal::cannot_open: break;
    }
    return std::strerror(open.error ? open.error : EIO);
}
