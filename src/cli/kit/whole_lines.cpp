/*
 * Collects output in held_ and writes it to a file descriptor up to the last line break. overflow
 * and xsputn append and then let sendWholeLines decide whether enough is held; sync sends the
 * rest, an unfinished line included. After a failed write, failed_ stays set and further output is
 * refused.
 */
#include "cli/kit/whole_lines.h"

#include <cerrno>

#include <unistd.h>

namespace nettora::cli::kit {

namespace {

// What is held before whole lines go out.
constexpr std::size_t kHeld = std::size_t { 64 } * 1024;

} // namespace

WholeLinesBuffer::WholeLinesBuffer(int fd)
    : fd_(fd)
    , lineByLine_(isatty(fd) == 1)
{
    // Leaves room for a piece that crosses the threshold without moving the text.
    held_.reserve(kHeld * 2);
}

WholeLinesBuffer::~WholeLinesBuffer()
{
    sync();
}

bool WholeLinesBuffer::send(std::size_t count)
{
    std::size_t done = 0;
    while (done < count && !failed_) {
        const ssize_t n = ::write(fd_, held_.data() + done, count - done);
        // A signal came before anything was written; the same bytes are tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so a reason is supplied for the caller's message.
            if (n == 0)
                errno = ENOSPC;
            failed_ = true;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // Drops just what went out, also after a failure part-way.
    held_.erase(0, done);
    return !failed_;
}

bool WholeLinesBuffer::sendWholeLines()
{
    if (held_.size() < (lineByLine_ ? 1 : kHeld))
        return true;
    // With "a\nb" held, "a\n" goes out and "b" waits for its line break.
    const std::size_t lastLine = held_.rfind('\n');
    // A single line longer than all that is held goes out as it is.
    if (lastLine == std::string::npos)
        return held_.size() < kHeld * 16 || send(held_.size());
    return send(lastLine + 1);
}

WholeLinesBuffer::int_type WholeLinesBuffer::overflow(int_type c)
{
    if (failed_)
        return traits_type::eof();
    // A call without a character has nothing to store; not_eof reports success.
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    held_.push_back(traits_type::to_char_type(c));
    return sendWholeLines() ? c : traits_type::eof();
}

std::streamsize WholeLinesBuffer::xsputn(const char* s, std::streamsize n)
{
    if (failed_)
        return 0;
    held_.append(s, static_cast<std::size_t>(n));
    return sendWholeLines() ? n : 0;
}

int WholeLinesBuffer::sync()
{
    if (failed_)
        return -1;
    return send(held_.size()) ? 0 : -1;
}

} // namespace nettora::cli::kit
