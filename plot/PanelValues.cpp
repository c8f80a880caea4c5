/*
 * Maps a panel index to the record member it draws and converts values between the panel's axis
 * unit and the record's unit. The const overload holds the switch; the non-const one reuses it by
 * casting the result back, the record being non-const there.
 */
#include "PanelValues.h"

#include "platform/SysUtils.h"

namespace {

// The half-life scale of a profile's panel 2.
constexpr double Thousandth = 0.001;

} // namespace

const std::vector<float>* PanelMember(const data& record, int k)
{
    switch (k) {
    case 0: return &record.RO;
    case 1: return &record.ZP;
    case 2: return &record.TH;
    case 3: return &record.TD;
    case 4: return &record.R;
    case 5: return &record.M1;
    default: return nullptr;
    }
}

std::vector<float>* PanelMember(data& record, int k)
{
    return const_cast<std::vector<float>*>(PanelMember(static_cast<const data&>(record), k));
}

bool ShownInThousands(int k, bool sounding) { return k == 2 && !sounding; }

float ShownValue(float stored, int k, bool sounding)
{
    // The product is taken in double and rounded back to float: a stored 1500 shows as 1.5.
    return ShownInThousands(k, sounding) ? static_cast<float>(stored * Thousandth) : stored;
}

float StoredValue(float shown, int k, bool sounding)
{
    // Dividing by the same double, in extended precision, undoes ShownValue: a shown 1.5 stores as
    // 1500.
    return ShownInThousands(k, sounding) ? static_cast<float>(static_cast<long double>(shown) / Thousandth) : shown;
}

std::vector<float> PanelXs(const data& record, bool sounding, size_t n)
{
    std::vector<float> xs(n);
    for (size_t i = 0; i < n; ++i)
        xs[i] = sounding ? record.AB2[i] : static_cast<float>(StrToInt(record.Labels[i]));
    return xs;
}
