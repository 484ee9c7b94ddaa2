// Flash (SWF) movies of whole-frame pictures: each frame one lossless bitmap filling the stage,
// shown in turn. The movie is kept in memory until it is saved.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class OutputFile;

class SwfMovie {
public:
    // A stage of width x height pixels at fps frames per second.
    SwfMovie(int width, int height, int fps);

    // Add the next frame: w x h pixels of red, green, blue bytes, the top row first, drawn at the
    // stage's top left corner. False (nothing added) when the picture is empty or too large for
    // the format, or when the frame limit is reached.
    bool add_frame(const unsigned char* rgb, int w, int h);

    int frames() const { return frames_; }

    // The whole file.
    std::vector<std::uint8_t> bytes() const;

    // Write the file through the safe output file; false when the file could not be written (the
    // old one left whole). The second form leaves the failure in file for its message.
    bool save(const std::string& path) const;
    bool save(OutputFile& file, const std::string& path) const;

private:
    int width_;
    int height_;
    int fps_;
    int frames_ = 0;
    int next_id_ = 1;
    std::vector<std::uint8_t> tags_;  // the tags of the frames added so far
};
