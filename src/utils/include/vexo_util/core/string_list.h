// Ordered list of strings: split results, file lists, argument and name lists
// of the older interfaces.
#ifndef VEXO_UTIL_CORE_STRING_LIST_H
#define VEXO_UTIL_CORE_STRING_LIST_H

#include <vexo_util/core/result.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/string_util.h>
#include <vexo_util/core/types.h>

#include <vector>

namespace vexo_util
{

/// List of strings in insertion order. Unsynchronised.
template <typename STRING>
class string_list_base
{
public:
    typedef std::vector<STRING> tStringList;
    typedef typename tStringList::iterator iterator;
    typedef typename tStringList::const_iterator const_iterator;

    /// Result of a failed search.
    static constexpr tSize InvalidPos = cStringUtil::InvalidPos;

    string_list_base();
    string_list_base(const string_list_base& lstList);
    /// Splits @p strString at every ',' and ';': "a;b,c" gives a, b, c;
    /// "a,,b" gives a, "", b; "a," gives a, ""; "" gives no string.
    string_list_base(const STRING& strString);
    virtual ~string_list_base();

    string_list_base& operator=(const string_list_base& lstList);
    tVoid Copy(const string_list_base& lstList);

    tVoid Clear();
    /// @return ERR_NOERROR
    tResult Append(const STRING& strString);
    /// Appends unless an equal string (case-sensitive) is in the list.
    /// @return ERR_NOERROR, or ERR_FAILED for a duplicate
    tResult Add(const STRING& strString);
    /// @return ERR_NOERROR, or ERR_INVALID_INDEX when @p nIdx is not below the count
    tResult Delete(tSize nIdx);

    tSize GetItemCount() const { return m_lstList.size(); }

    /// The string at @p nIdx, or @p strDefault itself when out of range.
    const STRING& Get(tSize nIdx, const STRING& strDefault) const
    {
        return nIdx < m_lstList.size() ? m_lstList[nIdx] : strDefault;
    }

    /// Unchecked: the caller keeps @p nIdx below the count.
    STRING& operator[](tSize nIdx) { return m_lstList[nIdx]; }

    const STRING& operator[](tSize nIdx) const { return m_lstList[nIdx]; }

    /// Index of the first equal string, or InvalidPos.
    tSize Find(const STRING& strString) const;
    /// Index of the first string equal without regard to case, or InvalidPos.
    tSize FindNoCase(const STRING& strString) const;

    iterator begin() { return m_lstList.begin(); }
    iterator end() { return m_lstList.end(); }
    const_iterator begin() const { return m_lstList.begin(); }
    const_iterator end() const { return m_lstList.end(); }
    const_iterator cbegin() const { return m_lstList.cbegin(); }
    const_iterator cend() const { return m_lstList.cend(); }

protected:
    tStringList m_lstList;
};

typedef string_list_base<cString> cStringList;

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_STRING_LIST_H
