// The line reader and the field splitter on any bytes, with the quick field
// conversion checked against StrToFloat.

#include "platform/EConvertError.h"
#include "platform/SysUtils.h"
#include "platform/TextFileReader.h"
#include "survey/DataRow.h"
#include "survey/SplitFields.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    TTextFileReader reader;
    // The bytes go in with their size, so zero bytes inside the input reach the reader as well.
    reader.OpenText(std::string(reinterpret_cast<const char*>(bytes), size));
    std::string line;
    std::vector<std::string> fields;
    int lines = 0;
    while (!reader.Eof()) {
        // Each read has to consume input, so a sound reader gives at most size + 2 lines; a reader
        // that stalls would loop forever, and the abort turns that stall into a crash.
        if (++lines > static_cast<int>(size) + 2) std::abort();  // every read consumes input
        reader.ReadLine(line);
        SplitFields(line, fields);
        if (fields.size() > MaxSplitFields) std::abort();
        for (const std::string& field : fields) {
            // The splitter has to drop every separator: no field may keep a space, comma, tab or
            // the three-byte sequence below.
            if (field.find_first_of(" ,\t") != std::string::npos) std::abort();
            if (field.find("\xEF\xBC\x8C") != std::string::npos) std::abort();
            bool quickFailed = false, slowFailed = false;
            long double quick = 0, slow = 0;
            try { quick = FieldToFloat(field); } catch (const EConvertError&) { quickFailed = true; }
            try { slow = StrToFloat(field); } catch (const EConvertError&) { slowFailed = true; }
            if (quickFailed != slowFailed) std::abort();
            // Only the first 10 bytes are compared, the value bytes of an x87 extended long
            // double, so padding is ignored while the two results must agree bit for bit.
            if (!quickFailed && std::memcmp(&quick, &slow, 10) != 0) std::abort();
        }
    }
    // The number reads end too.
    reader.OpenText(std::string(reinterpret_cast<const char*>(bytes), size));
    float f;
    int n;
    for (size_t i = 0; i <= size; ++i)
        if (!(i % 2 ? reader.ReadInt(n) : reader.ReadFloat(f))) break;
    return 0;
}
