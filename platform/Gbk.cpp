#include "Gbk.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {

// One iconv descriptor per direction and thread; iconv keeps shift state, so
// descriptors are not shared between threads.
class Converter {
public:
    Converter(const char* to, const char* from) : handle(iconv_open(to, from))
    {
        if (handle == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("text conversion ") + from + " -> " + to + " is not available");
    }
    ~Converter() { iconv_close(handle); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as possible; on an unconvertible sequence calls
    // onBad(in, left, out) which must consume input and may append output.
    template <typename OnBad>
    std::string Run(std::string_view input, OnBad onBad)
    {
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        std::string output;
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        char buffer[1024];
        while (inLeft > 0) {
            char* out = buffer;
            size_t outLeft = sizeof buffer;
            const size_t rc = iconv(handle, &in, &inLeft, &out, &outLeft);
            output.append(buffer, static_cast<size_t>(out - buffer));
            if (rc == static_cast<size_t>(-1)) {
                if (errno == E2BIG) continue;
                onBad(in, inLeft, output);  // EILSEQ or EINVAL (truncated sequence)
                iconv(handle, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return output;
    }

private:
    iconv_t handle;
};

size_t Utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

} // namespace

std::string GbkToUtf8(std::string_view gbk)
{
    thread_local Converter decoder("UTF-8", "GBK");
    return decoder.Run(gbk, [](char*& in, size_t& left, std::string& out) {
        ++in;
        --left;
        out += "\xEF\xBF\xBD";
    });
}

std::string Utf8ToGbk(std::string_view utf8)
{
    thread_local Converter encoder("GBK", "UTF-8");
    return encoder.Run(utf8, [](char*& in, size_t& left, std::string& out) {
        size_t skip = Utf8SequenceLength(static_cast<unsigned char>(*in));
        if (skip > left) skip = left;
        in += skip;
        left -= skip;
        out += '?';
    });
}

int GbkLength(std::string_view utf8) { return static_cast<int>(Utf8ToGbk(utf8).size()); }
