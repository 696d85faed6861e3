// Ordered string-to-string map.
#include <vexo_util/core/string_map.h>

namespace vexo_util
{
namespace
{

// Shared by all maps, but one per thread, so that concurrent lookups of
// absent keys on different maps do not write into the same string.
cString& KeyScratch()
{
    thread_local cString strScratch;
    // Clearing on entry keeps text written through an earlier miss from showing up in this one. A
    // reference kept from an earlier miss on the same thread refers to this same string, so it is
    // emptied too.
    strScratch.Clear();
    return strScratch;
}

// Kept apart from KeyScratch, so a missed key and a missed index within one expression give two
// different strings.
cString& IndexScratch()
{
    thread_local cString strScratch;
    strScratch.Clear();
    return strScratch;
}

} // namespace

cStringMap::cStringMap()
{
    Initialize();
}

cStringMap::cStringMap(const cStringMap& Map) : m_Map(Map.m_Map)
{
    Initialize();
}

cStringMap::~cStringMap() {}

cStringMap& cStringMap::operator=(const cStringMap& Map)
{
    Copy(Map);
    return *this;
}

tBool cStringMap::Copy(const cStringMap& Map)
{
    if (this != &Map)
    {
        m_Map = Map.m_Map;
    }
    return true;
}

tVoid cStringMap::Clear()
{
    m_Map.clear();
    Initialize();
}

tBool cStringMap::Set(const cString& strKey, const cString& strString)
{
    m_Map[strKey] = strString;
    return true;
}

tBool cStringMap::Delete(const cString& strKey)
{
    m_Map.erase(strKey);
    return true;
}

tInt32 cStringMap::GetItemCount() const
{
    return static_cast<tInt32>(m_Map.size());
}

tBool cStringMap::IsEmpty() const
{
    return m_Map.empty();
}

cString cStringMap::Get(const cString& strKey, const cString& strDefault) const
{
    const tStringMap::const_iterator it = m_Map.find(strKey);
    return it != m_Map.end() ? it->second : strDefault;
}

// Walks nIdx steps from the first entry, so the cost grows with the index. Zero or a negative
// index selects the first entry, if there is one. With two entries, index 1 takes one step to the
// second, while index 2 reaches the end and returns false, leaving strKey empty and strValue
// unchanged.
tBool cStringMap::Get(tInt32 nIdx, cString& strKey, cString& strValue) const
{
    strKey.Clear();
    tStringMap::const_iterator it = m_Map.begin();
    for (; nIdx > 0 && it != m_Map.end(); --nIdx)
    {
        ++it;
    }
    if (it == m_Map.end())
    {
        return false;
    }
    strKey = it->first;
    strValue = it->second;
    return true;
}

// For the entries a=1 and b=2, the separators "," and "=" with the quote "'" give 'a'='1','b'='2'.
// With an empty sSeparator2 and no quote the result is a,1,b,2.
cString cStringMap::Join(const cString& sSeparator, const cString& sSeparator2,
                         const cString& strQuoteChar) const
{
    const cString& strKeyValueSeparator = sSeparator2.IsEmpty() ? sSeparator : sSeparator2;
    const tBool bQuote = strQuoteChar.IsNotEmpty();
    cString strResult;
    for (tStringMap::const_iterator it = m_Map.begin(); it != m_Map.end(); ++it)
    {
        if (it != m_Map.begin())
        {
            strResult += sSeparator;
        }
        if (bQuote)
        {
            strResult += strQuoteChar;
        }
        strResult += it->first;
        if (bQuote)
        {
            strResult += strQuoteChar;
        }
        strResult += strKeyValueSeparator;
        if (bQuote)
        {
            strResult += strQuoteChar;
        }
        strResult += it->second;
        if (bQuote)
        {
            strResult += strQuoteChar;
        }
    }
    return strResult;
}

cString& cStringMap::operator[](const cString& strKey)
{
    return GetRef(strKey);
}

cString& cStringMap::operator[](tInt32 nIdx)
{
    return GetRef(nIdx);
}

tVoid cStringMap::Initialize() {}

// Unlike operator[] of std::map, a missing key is not inserted: the caller gets the scratch
// string, and a write to it does not reach the map. New entries go in through Set.
cString& cStringMap::GetRef(const cString& strKey)
{
    const tStringMap::iterator it = m_Map.find(strKey);
    return it != m_Map.end() ? it->second : KeyScratch();
}

cString& cStringMap::GetRef(tInt32 nIdx)
{
    tStringMap::iterator it = m_Map.begin();
    for (; nIdx > 0 && it != m_Map.end(); --nIdx)
    {
        ++it;
    }
    return it != m_Map.end() ? it->second : IndexScratch();
}

} // namespace vexo_util
