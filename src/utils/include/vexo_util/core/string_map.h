// Key-ordered string-to-string map and the byte-order key comparison used by
// containers keyed by cString.
#ifndef VEXO_UTIL_CORE_STRING_MAP_H
#define VEXO_UTIL_CORE_STRING_MAP_H

#include <vexo_util/core/d_ptr.h>
#include <vexo_util/core/string.h>
#include <vexo_util/core/types.h>

#include <cstring>
#include <map>

namespace vexo_util
{

/// Orders strings by byte value (strcmp), case-sensitive: 'B' before 'a'.
template <typename _STORAGE1, typename _STORAGE2>
class string_base_compare_func
{
public:
    bool operator()(const string_base<_STORAGE1>& str1, const string_base<_STORAGE2>& str2) const
    {
        return std::strcmp(str1.GetPtr(), str2.GetPtr()) < 0;
    }
};

/**
 * Ordered map from cString keys to cString values, one entry per key.
 * Lookups of absent keys and positions never insert and never fail.
 * Unsynchronised: a map shared between threads needs its user's lock.
 */
class cStringMap
{
    // Never defined: the holder stays empty.
    class cStringMapPrivate;
    d_ptr<cStringMap, cStringMapPrivate> _d;

public:
    typedef cString::storage_type tStorage;
    typedef std::map<cString, cString, string_base_compare_func<tStorage, tStorage>> tStringMap;

    cStringMap();
    cStringMap(const cStringMap& Map);
    virtual ~cStringMap();

    cStringMap& operator=(const cStringMap& Map);
    /// @return true
    tBool Copy(const cStringMap& Map);

    tVoid Clear();
    /// Inserts the entry or replaces the value of an existing key.
    /// @return true
    tBool Set(const cString& strKey, const cString& strString);
    /// @return true, also when the key was absent
    tBool Delete(const cString& strKey);

    tInt32 GetItemCount() const;
    tBool IsEmpty() const;

    /// A copy of the key's value, or of @p strDefault when the key is absent.
    cString Get(const cString& strKey, const cString& strDefault) const;
    /**
     * The entry at position @p nIdx in key order (a negative index selects the
     * first). @p strKey is emptied first; past the end the result is false
     * and @p strValue stays unchanged.
     */
    tBool Get(tInt32 nIdx, cString& strKey, cString& strValue) const;

    /// All entries in key order, @p sSeparator between entries and
    /// @p sSeparator2 (or @p sSeparator when empty) between key and value;
    /// keys and values enclosed in @p strQuoteChar when it is not empty.
    cString Join(const cString& sSeparator, const cString& sSeparator2,
                 const cString& strQuoteChar) const;

    /// The key's value, changeable in place. For an absent key or position:
    /// an empty scratch string of the calling thread, not part of the map
    /// and valid until the thread's next such lookup.
    cString& operator[](const cString& strKey);
    cString& operator[](tInt32 nIdx);

protected:
    tVoid Initialize();
    cString& GetRef(const cString& strKey);
    cString& GetRef(tInt32 nIdx);

    tStringMap m_Map;
};

} // namespace vexo_util

#endif // VEXO_UTIL_CORE_STRING_MAP_H
