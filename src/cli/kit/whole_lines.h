#pragma once

#include <streambuf>
#include <string>

namespace nettora::cli::kit {

// The command line's standard output: what is written goes out in whole
// lines, a large piece at a time (on a terminal a line at a time), so that
// whoever reads the output of a run killed part-way (a long batch) finds
// complete rows only. A write that fails leaves the stream failed, with
// errno saying why; flushing sends everything held.
class WholeLinesBuffer final : public std::streambuf {
public:
    explicit WholeLinesBuffer(int fd);
    ~WholeLinesBuffer() override;
    WholeLinesBuffer(const WholeLinesBuffer&) = delete;
    WholeLinesBuffer& operator=(const WholeLinesBuffer&) = delete;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    // Sends the first `count` bytes held; false when the write failed.
    bool send(std::size_t count);
    bool sendWholeLines();

    int fd_;
    bool lineByLine_;
    bool failed_ = false;
    std::string held_;
};

} // namespace nettora::cli::kit
