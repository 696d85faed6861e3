// String list; instantiated for cString only.
#include <vexo_util/core/string_list.h>

#include <vexo_util/core/result.h>

#include <strings.h>

#include <cstring>

namespace vexo_util
{

template <typename STRING>
string_list_base<STRING>::string_list_base()
{
}

template <typename STRING>
string_list_base<STRING>::string_list_base(const string_list_base& lstList)
    : m_lstList(lstList.m_lstList)
{
}

// Splits at ',' and ';' and keeps empty pieces: "a,,b" gives "a", "" and "b". An empty string
// gives an empty list.
template <typename STRING>
string_list_base<STRING>::string_list_base(const STRING& strString)
{
    const tChar* strText = strString.GetPtr();
    const tSize szLength = strString.GetLength();
    tStringList lstPieces;
    tSize nStart = 0;
    for (;;)
    {
        const tSize nSeparator =
            cStringUtil::FindFirstOfToken(strText, ",;", nStart, cStringUtil::InvalidPos);
        if (nSeparator == cStringUtil::InvalidPos)
        {
            break;
        }
        lstPieces.emplace_back(strText + nStart, nSeparator - nStart);
        nStart = nSeparator + 1;
    }
    // The text after the last separator; InvalidPos as the length takes everything that remains.
    if (nStart < szLength)
    {
        lstPieces.emplace_back(strText + nStart, cStringUtil::InvalidPos);
    }
    else if (szLength > 0 && cStringUtil::IsOneOf(strText[szLength - 1], ",;"))
    {
        lstPieces.emplace_back();
    }
    m_lstList.swap(lstPieces);
}

template <typename STRING>
string_list_base<STRING>::~string_list_base()
{
    Clear();
}

template <typename STRING>
string_list_base<STRING>& string_list_base<STRING>::operator=(const string_list_base& lstList)
{
    Copy(lstList);
    return *this;
}

template <typename STRING>
tVoid string_list_base<STRING>::Copy(const string_list_base& lstList)
{
    if (this != &lstList)
    {
        m_lstList = lstList.m_lstList;
    }
}

template <typename STRING>
tVoid string_list_base<STRING>::Clear()
{
    m_lstList.clear();
}

// Duplicates are accepted; Add is the variant that refuses them.
template <typename STRING>
tResult string_list_base<STRING>::Append(const STRING& strString)
{
    m_lstList.push_back(strString);
    return ERR_NOERROR;
}

// Searches the whole list for an exact, case-sensitive match first, so the cost grows with the
// list. A duplicate leaves the list unchanged and returns ERR_FAILED.
template <typename STRING>
tResult string_list_base<STRING>::Add(const STRING& strString)
{
    if (Find(strString) != InvalidPos)
    {
        return ERR_FAILED;
    }
    m_lstList.push_back(strString);
    return ERR_NOERROR;
}

template <typename STRING>
tResult string_list_base<STRING>::Delete(tSize nIdx)
{
    if (nIdx >= m_lstList.size())
    {
        return ERR_INVALID_INDEX;
    }
    // Later entries move down by one, so a loop that deletes while counting upwards must not
    // advance after a deletion.
    m_lstList.erase(m_lstList.begin() + static_cast<typename tStringList::difference_type>(nIdx));
    return ERR_NOERROR;
}

// Returns the first match or InvalidPos. The comparison stops at the terminating zero of the
// strings.
template <typename STRING>
tSize string_list_base<STRING>::Find(const STRING& strString) const
{
    const tChar* strFind = strString.GetPtr();
    for (tSize nIdx = 0; nIdx < m_lstList.size(); ++nIdx)
    {
        if (std::strcmp(m_lstList[nIdx].GetPtr(), strFind) == 0)
        {
            return nIdx;
        }
    }
    return InvalidPos;
}

// As Find, but strcasecmp ignores case according to the current locale.
template <typename STRING>
tSize string_list_base<STRING>::FindNoCase(const STRING& strString) const
{
    const tChar* strFind = strString.GetPtr();
    for (tSize nIdx = 0; nIdx < m_lstList.size(); ++nIdx)
    {
        if (::strcasecmp(m_lstList[nIdx].GetPtr(), strFind) == 0)
        {
            return nIdx;
        }
    }
    return InvalidPos;
}

// The member bodies are defined in this source file, so another string type would need its own
// instantiation here to link.
template class string_list_base<cString>;

} // namespace vexo_util
