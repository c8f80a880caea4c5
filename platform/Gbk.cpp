/*
 * Converts text between GBK and UTF-8 through iconv, checks whether bytes are well-formed UTF-8,
 * and picks which decoding a data-file text is shown with. Each direction has a thread_local
 * Converter that wraps one iconv descriptor. Its Run loop pushes the input through a 1024-byte
 * buffer and hands each unconvertible or truncated sequence to a callback, which skips it, appends
 * a substitute and lets the loop reset the shift state. Decoding writes U+FFFD per bad byte and
 * can report whether any occurred; encoding writes '?' per bad UTF-8 character. ShownText combines
 * IsUtf8 with that report, and GbkLength measures a text by its encoded size.
 */
#include "Gbk.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {

// One iconv descriptor per direction and thread; iconv keeps shift state, so
// descriptors are not shared between threads.
class Converter {
public:
    // When iconv_open fails the constructor throws, so no Converter exists whose destructor would
    // close the failure value.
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
        // The descriptor is reused for every call in the thread, so shift state left by an earlier
        // input is cleared first.
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        std::string output;
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        char buffer[1024];
        while (inLeft > 0) {
            char* out = buffer;
            size_t outLeft = sizeof buffer;
            // iconv advances in, inLeft, out and outLeft past what it handled, so whatever it
            // wrote before stopping is appended even when rc signals an error.
            const size_t rc = iconv(handle, &in, &inLeft, &out, &outLeft);
            output.append(buffer, static_cast<size_t>(out - buffer));
            if (rc == static_cast<size_t>(-1)) {
                // A full buffer is not an error: its contents are already appended, and the loop
                // resumes with an empty buffer where iconv stopped.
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
    // Continuation bytes and invalid leads count as one byte, so the encoder's skip always
    // advances; for example 0xE4 gives 3 and 0x85 gives 1.
    return 1;
}

std::string DecodeGbk(std::string_view gbk, bool* valid)
{
    // Built on the first call in each thread; if iconv lacks GBK the runtime_error reaches the
    // caller of GbkToUtf8 or ShownText.
    thread_local Converter decoder("UTF-8", "GBK");
    bool bad = false;
    // Each bad spot costs exactly one input byte and appends EF BF BD, the UTF-8 form of U+FFFD.
    std::string text = decoder.Run(gbk, [&bad](char*& in, size_t& left, std::string& out) {
        ++in;
        --left;
        out += "\xEF\xBF\xBD";
        bad = true;
    });
    if (valid) *valid = !bad;
    return text;
}

} // namespace

std::string GbkToUtf8(std::string_view gbk) { return DecodeGbk(gbk, nullptr); }

bool IsUtf8(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        // The range of the first continuation byte rules out overlong forms,
        // surrogates and code points above U+10FFFF.
        size_t length = 0;
        // Default continuation range 0x80..0xBF; for example lead 0xE0 narrows it to 0xA0..0xBF,
        // and lead 0xF4 to 0x80..0x8F.
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) length = 2;
        else if (lead == 0xE0) length = 3, low = 0xA0;
        else if (lead == 0xED) length = 3, high = 0x9F;
        else if (lead >= 0xE1 && lead <= 0xEF) length = 3;
        else if (lead == 0xF0) length = 4, low = 0x90;
        else if (lead == 0xF4) length = 4, high = 0x8F;
        else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
        else return false;
        // Checked before bytes[i + 1] is read; a sequence cut off at the end makes the whole input
        // invalid.
        if (bytes.size() - i < length) return false;
        const auto first = static_cast<unsigned char>(bytes[i + 1]);
        if (first < low || first > high) return false;
        for (size_t k = 2; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

std::string ShownText(std::string_view bytes, bool preferUtf8)
{
    if (!IsUtf8(bytes)) return GbkToUtf8(bytes);
    // Plain ASCII is the same in both.
    if (preferUtf8) return std::string(bytes);
    // The bytes are valid UTF-8 here, so they are kept as they are unless they also decode as GBK
    // without a single bad byte, in which case the GBK reading wins.
    bool gbk = false;
    std::string decoded = DecodeGbk(bytes, &gbk);
    return gbk ? decoded : std::string(bytes);
}

std::string Utf8ToGbk(std::string_view utf8)
{
    thread_local Converter encoder("GBK", "UTF-8");
    // Skips the whole UTF-8 sequence at the bad spot and writes one '?'; a three-byte character
    // that GBK lacks becomes a single byte.
    return encoder.Run(utf8, [](char*& in, size_t& left, std::string& out) {
        size_t skip = Utf8SequenceLength(static_cast<unsigned char>(*in));
        // A sequence truncated at the end claims more bytes than remain, so the skip is clamped to
        // keep in within the input.
        if (skip > left) skip = left;
        in += skip;
        left -= skip;
        out += '?';
    });
}

// Characters GBK cannot encode count as one byte each, because they become '?'.
int GbkLength(std::string_view utf8) { return static_cast<int>(Utf8ToGbk(utf8).size()); }
