// Writing the crystal data file: the file as a whole (title, header, Cartesian symmetry block,
// cell and forms of crystal 1), then the tagged sections. The text goes to a temporary file in the
// target's folder that replaces the target only when every write and the close succeeded.
#include "kdx_write.h"

#include "blocks.h"
#include "colours.h"
#include "kdx_format.h"
#include "kdx_write_sections.h"
#include "textio.h"
#include "user_seam.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An open output: the stream, the final path and the temporary file that will replace it (empty
// when the target is not a regular file and is written directly). in_place: the finished text is
// copied into the target rather than renamed over it, so that its owner and its other hard links
// keep it.
struct OutputFile {
    FILE* fp = nullptr;
    std::string target;
    std::string temp;
    bool in_place = false;
    struct sigaction old_xfsz {};
    bool xfsz_ignored = false;
};

std::string folder_of(const std::string& path) {
    std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The file that a write to path replaces: a symbolic link is followed to the file it names.
std::string resolve_target(const char* path) {
    struct stat st;
    if (lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path, resolved)) return resolved;
    }
    return path;
}

// True when the target could be opened for writing; the open changes nothing in it.
bool writable(const std::string& target) {
    int fd = open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
}

// A write beyond the file-size limit fails with an error instead of ending the program, so that
// the temporary file is removed.
void ignore_file_size_signal(OutputFile& out) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    out.xfsz_ignored = sigaction(SIGXFSZ, &ignore, &out.old_xfsz) == 0;
}

void restore_file_size_signal(OutputFile& out) {
    if (out.xfsz_ignored) sigaction(SIGXFSZ, &out.old_xfsz, nullptr);
    out.xfsz_ignored = false;
}

bool open_output(const char* path, OutputFile& out) {
    out.target = resolve_target(path);
    struct stat st;
    bool exists = stat(out.target.c_str(), &st) == 0;
    if (exists && S_ISREG(st.st_mode) && !writable(out.target)) return false;
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or pipe is written directly; there is no file to keep.
        out.fp = std::fopen(out.target.c_str(), "w");
        return out.fp != nullptr;
    }

    // A short name of its own, whatever the length of the target's name.
    std::string temp = folder_of(out.target) + "/.kdx.XXXXXX";
    int fd = mkstemp(&temp[0]);
    if (fd < 0) return false;
    mode_t mode;
    if (exists) {
        mode = st.st_mode & 07777;
        out.in_place = st.st_nlink > 1 || fchown(fd, st.st_uid, st.st_gid) != 0;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(fd, mode);
    out.fp = fdopen(fd, "w");
    if (!out.fp) {
        close(fd);
        unlink(temp.c_str());
        return false;
    }
    out.temp = temp;
    return true;
}

// The finished temporary file's text written over the target's own contents. Space is reserved
// first, so that a full disk stops the copy before the target changes.
bool copy_into_target(const OutputFile& out) {
    int from = open(out.temp.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) return false;
    int to = open(out.target.c_str(), O_WRONLY | O_CLOEXEC);
    if (to < 0) {
        close(from);
        return false;
    }
    struct stat st;
    bool ok = fstat(from, &st) == 0;
    if (ok && st.st_size > 0 && fallocate(to, FALLOC_FL_KEEP_SIZE, 0, st.st_size) != 0)
        ok = errno == EOPNOTSUPP || errno == ENOSYS;
    char buffer[65536];
    off_t size = 0;
    while (ok) {
        ssize_t n = read(from, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        for (ssize_t done = 0; ok && done < n;) {
            ssize_t w = write(to, buffer + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) ok = false;
            else done += w;
        }
        size += n;
    }
    if (ok && ftruncate(to, size) != 0) ok = false;
    if (ok && fsync(to) != 0) ok = false;
    if (close(to) != 0) ok = false;
    close(from);
    return ok;
}

// Flush, sync and close; then put the temporary file in place of the target.
bool close_output(OutputFile& out) {
    bool ok = std::fflush(out.fp) == 0 && !std::ferror(out.fp);
    if (ok && !out.temp.empty() && fsync(fileno(out.fp)) != 0) ok = false;
    if (std::fclose(out.fp) != 0) ok = false;
    out.fp = nullptr;
    if (!out.temp.empty()) {
        if (ok && out.in_place)
            ok = copy_into_target(out);
        else if (ok && std::rename(out.temp.c_str(), out.target.c_str()) != 0)
            ok = false;
        if (!ok || out.in_place) unlink(out.temp.c_str());
    }
    restore_file_size_signal(out);
    return ok;
}

// Colour parts and pattern closing a form line.
void write_colour_pattern(FILE* fp, int colour, int pattern) {
    std::fprintf(fp, " %3d %3d %3d %3d\n", cref2rgb(colour, 0), cref2rgb(colour, 1), cref2rgb(colour, 2),
                 pattern);
}

// Title, header, Cartesian symmetry block, cell, forms and end record of crystal 1.
void write_main_crystal(FILE* fp) {
    std::fprintf(fp, "%.*s\n", title_len - 1, bc.crystal_title[1]);
    std::fprintf(fp, "%6d%5.5s%6d%6d%6.2f%6d\n", bc.point_group[1], kdx::symbol_text(bc.point_group_symbol[1]).c_str(),
                 bc.xtl_rhombo[1], 1, bc.header_version, bc.cartesian_mode);

    if (bc.cartesian_mode) {
        char name[path_len];
        std::string file(bc.symmetry_file[1], strnlen(bc.symmetry_file[1], path_len));
        starstr(name, file.c_str());
        std::fprintf(fp, "%s\n", name);
        int count = kdx::bounded(bc.symmat_count[1], cap_sym_matrices);
        std::fprintf(fp, "%5d %2d\n", count, bc.sym_sign_mode[1]);
        for (int m = 1; m <= count; ++m) {
            auto e = [m](int row, int col) { return bc.symmat[row + 3 * col][m][1]; };
            std::fprintf(fp, " %12.9f %12.9f %12.9f %12.9f %12.9f\n %12.9f %12.9f %12.9f %12.9f\n", e(0, 0),
                         e(0, 1), e(0, 2), e(1, 0), e(1, 1), e(1, 2), e(2, 0), e(2, 1), e(2, 2));
        }
    }

    std::fprintf(fp, "%12.7f%12.7f%12.7f\n", bc.cell_a[1], bc.cell_b[1], bc.cell_c[1]);
    std::fprintf(fp, "%12.7f%12.7f%12.7f\n", bc.cell_alpha[1], bc.cell_beta[1], bc.cell_gamma[1]);

    int last = kdx::bounded(bc.xtl_form_last[1], cap_forms);
    for (int n = 1; n <= last; ++n) {
        if (bc.cartesian_mode)
            std::fprintf(fp, "%16.9f%16.9f%16.9f", bc.form_q[n][1], bc.form_q[n][2], bc.form_q[n][3]);
        else
            std::fprintf(fp, "%10d%10d%10d", bc.form_hkl[n][1], bc.form_hkl[n][2], bc.form_hkl[n][3]);
        std::fprintf(fp, "%12.5f", bc.form_dist[n]);
        write_colour_pattern(fp, bc.form_color[n], bc.form_pattern[n]);
    }
    if (bc.cartesian_mode)
        std::fprintf(fp, "%16.9f %16.9f %16.9f %16.9f\n", kdx::end_q, kdx::end_q, kdx::end_q, 1.0);
    else
        std::fprintf(fp, "%10d%10d%10d%12.5f\n", kdx::end_index, kdx::end_index, kdx::end_index, 1.0);
}

}  // namespace

void finoutw(const char* path, int& err) {
    err = 1;
    OutputFile out;
    ignore_file_size_signal(out);
    if (!path || !*path || !open_output(path, out)) {
        restore_file_size_signal(out);
        kaldex::ask("File open for write failed", "Message", wxOK);
        return;
    }

    bc.header_version = kdx::format_version;
    bc.cur_crystal = 1;
    write_main_crystal(out.fp);
    kdx::write_display_sections(out.fp);
    kdx::write_twin_and_guest_sections(out.fp);
    kdx::write_drawing_sections(out.fp);

    if (!close_output(out)) {
        kaldex::ask("File write failed", "Message", wxOK);
        return;
    }
    err = 0;
}
