// The caller's side of IString: an adapter over a string object of the
// caller's own, made in the argument list of one call:
//
//     cString strName;
//     tResult nResult = pProperty->GetName(vexo_string<cString>(&strName));
//
// The adapter holds only the pointer to its target and allocates nothing;
// the characters are copied by the target's own code, in the caller's
// deliverable. A further target kind needs one specialisation of
// vexo_string_forward.
#ifndef VEXOBASE_VEXO_STRING_H
#define VEXOBASE_VEXO_STRING_H

#include <vexobase/string_intf.h>

#include <vexo_dava/exceptions.h>
#include <vexo_util/core/filename.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/string_util.h>
#include <vexo_util/core/types.h>

#include <string>

namespace vexo
{
namespace base
{
namespace ant
{

/**
 * How vexo_string reaches a target of type T: GetConstChar, GetCurrentLength
 * and SetValue (which copies the whole text). Only the specialisations below
 * exist; any other T does not compile.
 */
template <typename T>
struct vexo_string_forward;

template <>
struct vexo_string_forward<std::string>
{
    static const tChar* GetConstChar(const std::string* i_pValue) noexcept
    {
        return i_pValue->c_str();
    }

    static tSize GetCurrentLength(const std::string* i_pValue) noexcept { return i_pValue->size(); }

    static tResult SetValue(std::string* i_pValue, const tChar* i_strValue)
    {
        i_pValue->assign(i_strValue);
        return ERR_NOERROR;
    }
};

template <>
struct vexo_string_forward<vexo_util::cString>
{
    static const tChar* GetConstChar(const vexo_util::cString* i_pValue) noexcept
    {
        return i_pValue->GetPtr();
    }

    static tSize GetCurrentLength(const vexo_util::cString* i_pValue) noexcept
    {
        return i_pValue->GetLength();
    }

    static tResult SetValue(vexo_util::cString* i_pValue, const tChar* i_strValue) noexcept
    {
        // cString keeps its old text when it cannot grow; a buffer too small
        // for the new text tells, so a cut copy is not reported as success.
        // The length is taken first: the text may be the target's own.
        const tSize nLength = vexo_util::cStringUtil::GetLength(i_strValue);
        i_pValue->Set(i_strValue, vexo_util::cString::InvalidPos);
        if (i_pValue->GetBufferSize() < nLength)
        {
            return ERR_MEMORY;
        }
        return ERR_NOERROR;
    }
};

/// A file name is read and written as the cString it is.
template <>
struct vexo_string_forward<vexo_util::cFilename> : public vexo_string_forward<vexo_util::cString>
{
};

/// A view of constant characters: read only.
template <>
struct vexo_string_forward<const tChar>
{
    static const tChar* GetConstChar(const tChar* i_pValue) noexcept { return i_pValue; }

    static tSize GetCurrentLength(const tChar* i_pValue) noexcept
    {
        return vexo_util::cStringUtil::GetLength(i_pValue);
    }

    static tResult SetValue(const tChar*, const tChar*) noexcept { return ERR_ACCESS_DENIED; }
};

/**
 * IString over the caller's @p T. An adapter over a null pointer only
 * reads (the empty text, length InvalidPos); nobody calls Set on it. Final:
 * it adds no virtual destructor and is never a base.
 */
template <typename T>
class vexo_string final : public IString, protected vexo_string_forward<T>
{
public:
    vexo_string(T* i_pAssignValue) noexcept : m_pAssignValue(i_pAssignValue) {}

    vexo_string() = delete;
    vexo_string(const vexo_string&) = delete;
    vexo_string(vexo_string&&) = delete;
    vexo_string& operator=(const vexo_string&) = delete;
    vexo_string& operator=(vexo_string&&) = delete;

    /// ERR_POINTER for a null text, the target untouched.
    tResult Set(const tChar* i_strValue) override
    {
        if (i_strValue == nullptr)
        {
            return ERR_POINTER;
        }
        // Nothing may be thrown across the plug-in border.
        try
        {
            return vexo_string_forward<T>::SetValue(m_pAssignValue, i_strValue);
        }
        catch (...)
        {
            return dava::kiwi::detail::current_exception_to_result(__FILE__, __LINE__, __func__);
        }
    }

    const tChar* Get() const override
    {
        if (m_pAssignValue == nullptr)
        {
            return "";
        }
        return vexo_string_forward<T>::GetConstChar(m_pAssignValue);
    }

    tSize GetLength() const override
    {
        if (m_pAssignValue == nullptr)
        {
            return static_cast<tSize>(-1);
        }
        return vexo_string_forward<T>::GetCurrentLength(m_pAssignValue);
    }

private:
    T* m_pAssignValue;
};

} // namespace ant
} // namespace base
} // namespace vexo

#endif // VEXOBASE_VEXO_STRING_H
