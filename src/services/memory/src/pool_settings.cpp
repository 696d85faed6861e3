/*
 * Turns a text of numbers into an integer list and orders two parallel lists by the values of the
 * first. ParseList reads non-negative decimal fields parted by commas, semicolons or slashes, and
 * SortPoolInfo moves each element count along with its size. Both work in the caller's arrays and
 * allocate nothing.
 */
#include <vexomemory/pool_settings.h>

#include <limits>
#include <utility>

namespace vexo
{
namespace services
{
namespace ant
{
namespace
{

tBool is_blank(tChar i_cChar)
{
    return i_cChar == ' ' || i_cChar == '\t';
}

tBool is_separator(tChar i_cChar)
{
    return i_cChar == ',' || i_cChar == ';' || i_cChar == '/';
}

const tChar* skip_blanks(const tChar* i_pText)
{
    while (is_blank(*i_pText))
    {
        ++i_pText;
    }
    return i_pText;
}

tVoid swap_pairs(tInt* io_pSizes, tInt* io_pElementCounts, tInt i_nIndex)
{
    std::swap(io_pSizes[i_nIndex], io_pSizes[i_nIndex + 1]);
    std::swap(io_pElementCounts[i_nIndex], io_pElementCounts[i_nIndex + 1]);
}

} // namespace

// Returns how many values were written, at most i_nMaximum. A field without digits counts as 0, so
// "1,,3" gives 1, 0, 3.
tInt ParseList(const tChar* i_strText, tInt* o_pValues, tInt i_nMaximum)
{
    if (i_strText == nullptr || o_pValues == nullptr)
    {
        return 0;
    }
    constexpr tInt64 s_nLargest = std::numeric_limits<tInt32>::max();
    const tChar* pText = i_strText;
    tInt nCount = 0;
    while (*pText != '\0' && nCount < i_nMaximum)
    {
        pText = skip_blanks(pText);
        tInt64 nValue = 0;
        while (*pText >= '0' && *pText <= '9')
        {
            nValue = nValue * 10 + (*pText - '0');
            // Clamping after every digit keeps the next step, at most 2147483647 * 10 + 9, well
            // inside 64 bits.
            if (nValue > s_nLargest)
            {
                nValue = s_nLargest;
            }
            ++pText;
        }
        o_pValues[nCount++] = static_cast<tInt>(nValue);
        pText = skip_blanks(pText);
        if (is_separator(*pText))
        {
            ++pText;
        }
    }
    return nCount;
}

tVoid SortPoolInfo(tInt* io_pSizes, tInt* io_pElementCounts, tInt i_nCount)
{
    if (io_pSizes == nullptr || io_pElementCounts == nullptr)
    {
        return;
    }
    tBool bSwapped = true;
    while (bSwapped)
    {
        bSwapped = false;
        for (tInt n = 0; n + 1 < i_nCount; ++n)
        {
            // Strictly greater: equal sizes keep their order, and swapping them would set bSwapped
            // in every round and never end.
            if (io_pSizes[n] > io_pSizes[n + 1])
            {
                swap_pairs(io_pSizes, io_pElementCounts, n);
                bSwapped = true;
            }
        }
        // The sweep back carries a small size to the front in one go; with fewer than two entries
        // neither loop runs.
        for (tInt n = i_nCount - 2; n >= 0; --n)
        {
            if (io_pSizes[n] > io_pSizes[n + 1])
            {
                swap_pairs(io_pSizes, io_pElementCounts, n);
                bSwapped = true;
            }
        }
    }
}

} // namespace ant
} // namespace services
} // namespace vexo
