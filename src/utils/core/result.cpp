/*
 * Turns results into readable text and source positions. Each accessor first asks the result's
 * handler for a detailed description and uses its data if there is one. Otherwise only the numeric
 * code is left: the name then comes from a table indexed by the negated code, and the other
 * accessors return fixed defaults.
 */
#include <vexo_util/core/result.h>

#include <array>

namespace vexo_util
{
namespace
{

// The named codes run from 0 down to this one.
constexpr tErrorCode::error_code_type nLowestNamedCode = -51;

// One slot for each code from 0 to -51, which makes 52.
typedef std::array<const tChar*, 1 - nLowestNamedCode> tNameTable;

const tNameTable& GetNameTable()
{
    // Built once, on first use; static local initialisation is thread-safe.
    static const tNameTable s_aNames = [] {
        // Slots without a list entry keep the empty string, so a lookup inside the range never
        // yields null.
        tNameTable aNames;
        aNames.fill("");
#define VEXO_UTIL_ERROR_CODE_ENTRY(code, name) aNames[-(code)] = name.str_error_code;
        VEXO_UTIL_ERROR_CODE_LIST(VEXO_UTIL_ERROR_CODE_ENTRY)
#undef VEXO_UTIL_ERROR_CODE_ENTRY
        return aNames;
    }();
    return s_aNames;
}

const tChar* const strNoError = "No error occurred";
const tChar* const strEmpty = "";

} // namespace

// The range check must come before the lookup, as the negated code is the index: -5 reads slot 5,
// while 3 or -52 gets an empty name.
tErrorString cResult::GetErrorString(const tErrorCode& i_oErrorCode) noexcept
{
    if (i_oErrorCode.value > 0 || i_oErrorCode.value < nLowestNamedCode)
    {
        return tErrorString(i_oErrorCode.value, strEmpty);
    }
    return tErrorString(i_oErrorCode.value, GetNameTable()[-i_oErrorCode.value]);
}

const tChar* cResult::GetErrorString() const noexcept
{
    const detail::IErrorDescription* pDescription = m_oResultHandler.get_detailed_description();
    if (pDescription != nullptr)
    {
        return pDescription->GetErrorCodeString();
    }
    return GetErrorString(tErrorCode{m_oResultHandler.get_error_code()}).strErrorCode();
}

const tChar* cResult::GetDescription() const noexcept
{
    const detail::IErrorDescription* pDescription = m_oResultHandler.get_detailed_description();
    if (pDescription != nullptr)
    {
        return pDescription->GetErrorDescription();
    }
    // Without details, code 0 gives the fixed success text and any other code an empty one.
    return m_oResultHandler.get_error_code() != 0 ? strEmpty : strNoError;
}

tInt32 cResult::GetLine() const noexcept
{
    const detail::IErrorDescription* pDescription = m_oResultHandler.get_detailed_description();
    // -1 marks an unknown line.
    return pDescription != nullptr ? pDescription->GetLine() : -1;
}

const tChar* cResult::GetFile() const noexcept
{
    const detail::IErrorDescription* pDescription = m_oResultHandler.get_detailed_description();
    return pDescription != nullptr ? pDescription->GetFileName() : strEmpty;
}

const tChar* cResult::GetFunction() const noexcept
{
    const detail::IErrorDescription* pDescription = m_oResultHandler.get_detailed_description();
    return pDescription != nullptr ? pDescription->GetFunctionName() : strEmpty;
}

} // namespace vexo_util
