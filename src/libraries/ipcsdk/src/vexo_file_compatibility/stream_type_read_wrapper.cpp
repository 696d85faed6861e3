/*
 * Collects the meta type and properties of a stream type as they are read and builds a streaming
 * stream type from them. Properties arrive with paths such as "a/b" and are stored in a tree with
 * one node for each path part. Lookup, iteration and the final copy walk this tree without
 * recursion. Paths are checked when stored, so the later walks can rely on a bounded depth and on
 * parts that are not empty.
 */
#include <vexoipcsdk/vexo_file_compatibility/stream_type_wrappers.h>

#include <vexoipcsdk/ipc_limits.h>

#include <vexostreaming3/rezurede_streamtype.h>

#include <vexobase/property.h>
#include <vexobase/property_value.h>

#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/string.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace vexo
{
namespace vexo_file_compatibility
{

namespace
{

/// The longest piece of a refused path that its refusal repeats.
constexpr std::size_t s_nQuotedPathLength = 64;

/// Refuses a path of too many levels, with an empty part or with a NUL,
/// which no C-string view of the name (the property callback, the stream
/// type's property names) could tell apart.
void check_path(const std::string& strName)
{
    // One level more than there are slashes: "a/b/c" has 3.
    const std::size_t nLevels =
        static_cast<std::size_t>(std::count(strName.begin(), strName.end(), '/')) + 1;
    if (nLevels > ipc::ant::s_nMaxPropertyPathLevels)
    {
        throw std::runtime_error("property path of " + std::to_string(nLevels) +
                                 " levels exceeds " +
                                 std::to_string(ipc::ant::s_nMaxPropertyPathLevels));
    }
    // Refuses "", "/a", "a/" and "a//b", which would otherwise create nodes without a name.
    const bool bEmptyPart = strName.empty() || strName.front() == '/' || strName.back() == '/' ||
                            strName.find("//") != std::string::npos;
    if (bEmptyPart)
    {
        // Keeps the message short: a path of 100 characters is repeated with its first 64 and
        // three dots, one of 64 in full.
        const std::string strQuoted = strName.size() > s_nQuotedPathLength
                                          ? strName.substr(0, s_nQuotedPathLength) + "..."
                                          : strName;
        throw std::runtime_error("property path '" + strQuoted + "' has an empty part");
    }
    const std::size_t nNul = strName.find('\0');
    if (nNul != std::string::npos)
    {
        throw std::runtime_error("property path '" + strName.substr(0, std::min(nNul, s_nQuotedPathLength)) +
                                 "...' holds a NUL character");
    }
}

// The message names the path from the first part that was not found. If only "a" exists, a request
// for "a/b/c" reports "b/c".
std::runtime_error no_property(const std::string& strRest)
{
    return std::runtime_error("no property with name " + strRest);
}

} // namespace

cPropertyStreamTypeReadWrapper::cPropertyCache::cPropertyCache() = default;
cPropertyStreamTypeReadWrapper::cPropertyCache::~cPropertyCache() = default;
cPropertyStreamTypeReadWrapper::cPropertyCache::cPropertyCache(cPropertyCache&&) noexcept = default;
cPropertyStreamTypeReadWrapper::cPropertyCache&
cPropertyStreamTypeReadWrapper::cPropertyCache::operator=(cPropertyCache&&) noexcept = default;

// Walks down part by part and creates the nodes that are missing. Storing "a/b" first makes "a"
// with empty type and value, then "b" with the given ones. Storing "a" afterwards fills in its own
// type and value and keeps its children. A repeated path overwrites the earlier content.
void cPropertyStreamTypeReadWrapper::cPropertyCache::Store(const std::string& i_strName,
                                                           const std::string& i_strType,
                                                           const std::string& i_strValue)
{
    check_path(i_strName);
    cPropertyCache* pNode = this;
    std::size_t nBegin = 0;
    for (;;)
    {
        const std::size_t nEnd = i_strName.find('/', nBegin);
        // The map is created with the first child, so a node without children holds only a null
        // pointer.
        if (!pNode->m_pChildren)
        {
            pNode->m_pChildren = std::make_unique<tChildren>();
        }
        // For the last part nEnd is npos, and the length npos - nBegin reaches past the end, which
        // substr cuts to the rest. For "a/bc" the second round starts at 2 and gives "bc".
        cPropertyCache& oChild = (*pNode->m_pChildren)[i_strName.substr(nBegin, nEnd - nBegin)];
        if (nEnd == std::string::npos)
        {
            oChild.m_strValue = i_strValue;
            oChild.m_strType = i_strType;
            return;
        }
        pNode = &oChild;
        nBegin = nEnd + 1;
    }
}

// Returns the type first and the value second. The path is split as in Store but not checked
// again: an empty part finds no node, because Store refuses such names, and so ends in the
// exception.
std::pair<std::string, std::string>
cPropertyStreamTypeReadWrapper::cPropertyCache::Get(const std::string& i_strName) const
{
    const cPropertyCache* pNode = this;
    std::size_t nBegin = 0;
    for (;;)
    {
        if (!pNode->m_pChildren)
        {
            throw no_property(i_strName.substr(nBegin));
        }
        const std::size_t nEnd = i_strName.find('/', nBegin);
        const auto itChild = pNode->m_pChildren->find(i_strName.substr(nBegin, nEnd - nBegin));
        if (itChild == pNode->m_pChildren->end())
        {
            throw no_property(i_strName.substr(nBegin));
        }
        if (nEnd == std::string::npos)
        {
            return {itChild->second.m_strType, itChild->second.m_strValue};
        }
        pNode = &itChild->second;
        nBegin = nEnd + 1;
    }
}

// Visits the nodes depth first, each parent before its children. The open levels are kept in a
// vector in place of recursion, and one string is reused for all paths.
void cPropertyStreamTypeReadWrapper::cPropertyCache::Iterate(
    const vexo_file::PropertyStreamType::PropertyCallback& i_fnCallback,
    const std::string& i_strPrefix) const
{
    if (!m_pChildren)
    {
        return;
    }
    struct tFrame
    {
        tChildren::const_iterator itNext;
        tChildren::const_iterator itEnd;
        // Length of the path up to and including the slash before the names of this level.
        std::size_t nPrefixLength;
    };
    std::string strPath = i_strPrefix;
    std::vector<tFrame> vecFrames{{m_pChildren->begin(), m_pChildren->end(), strPath.size()}};
    while (!vecFrames.empty())
    {
        tFrame& sFrame = vecFrames.back();
        if (sFrame.itNext == sFrame.itEnd)
        {
            vecFrames.pop_back();
            continue;
        }
        const auto& oEntry = *sFrame.itNext;
        // Advanced before the push below, which may move the frames and leave sFrame dangling.
        // oEntry refers to the map and stays valid.
        ++sFrame.itNext;
        // Cuts off what the previous sibling and its children added. After "a/b" the string
        // shrinks to "a/" and then becomes "a/c".
        strPath.resize(sFrame.nPrefixLength);
        strPath += oEntry.first;
        i_fnCallback(strPath.c_str(), oEntry.second.m_strType.c_str(),
                     oEntry.second.m_strValue.c_str());
        if (oEntry.second.m_pChildren && !oEntry.second.m_pChildren->empty())
        {
            strPath += '/';
            vecFrames.push_back({oEntry.second.m_pChildren->begin(),
                                 oEntry.second.m_pChildren->end(), strPath.size()});
        }
    }
}

// Makes the same walk as Iterate, but each level carries the properties object to create its
// entries in. The targets belong to o_oProperties, which must outlive the walk.
void cPropertyStreamTypeReadWrapper::cPropertyCache::CopySubPropertiesTo(
    base::ant::cPropertiesBase& o_oProperties) const
{
    if (!m_pChildren)
    {
        return;
    }
    struct tFrame
    {
        tChildren::const_iterator itNext;
        tChildren::const_iterator itEnd;
        base::ant::cPropertiesBase* pTarget;
    };
    std::vector<tFrame> vecFrames{{m_pChildren->begin(), m_pChildren->end(), &o_oProperties}};
    while (!vecFrames.empty())
    {
        tFrame& sFrame = vecFrames.back();
        if (sFrame.itNext == sFrame.itEnd)
        {
            vecFrames.pop_back();
            continue;
        }
        const auto& oEntry = *sFrame.itNext;
        ++sFrame.itNext;
        // Values are created as strings whatever type name is stored with them.
        base::ant::IProperties* pSubProperties = sFrame.pTarget->CreateProperty(
            oEntry.first.c_str(),
            base::ant::property_value<vexo_util::cString>(oEntry.second.m_strValue.c_str()));
        if (oEntry.second.m_pChildren && !oEntry.second.m_pChildren->empty())
        {
            auto* pSubTarget = dynamic_cast<base::ant::cPropertiesBase*>(pSubProperties);
            // The cast also gives null for a null pointer, so this test covers a property that was
            // not created and one whose sub-properties are of another class. It is made only when
            // there are children to place.
            if (pSubTarget == nullptr)
            {
                throw std::runtime_error("no sub-properties for property " + oEntry.first);
            }
            vecFrames.push_back(
                {oEntry.second.m_pChildren->begin(), oEntry.second.m_pChildren->end(), pSubTarget});
        }
    }
}

cPropertyStreamTypeReadWrapper::cPropertyStreamTypeReadWrapper() = default;
cPropertyStreamTypeReadWrapper::~cPropertyStreamTypeReadWrapper() = default;

void cPropertyStreamTypeReadWrapper::setMetaType(const std::string& i_strName)
{
    m_strMetaType = i_strName;
}

void cPropertyStreamTypeReadWrapper::setProperty(const std::string& i_strName,
                                                 const std::string& i_strType,
                                                 const std::string& i_strValue)
{
    m_oProperties.Store(i_strName, i_strType, i_strValue);
}

std::string cPropertyStreamTypeReadWrapper::getMetaType() const
{
    return m_strMetaType;
}

std::pair<std::string, std::string>
cPropertyStreamTypeReadWrapper::getProperty(const std::string& i_strName) const
{
    return m_oProperties.Get(i_strName);
}

void cPropertyStreamTypeReadWrapper::iterateProperties(const PropertyCallback& i_fnCallback) const
{
    // The empty prefix makes the reported paths equal to those given to setProperty.
    m_oProperties.Iterate(i_fnCallback, "");
}

// Builds a new stream type on each call from the meta type and properties stored so far. The
// wrapper is not changed, so later setProperty calls affect only stream types made afterwards.
dava::ant::object_ptr<streaming::ant::IStreamType>
cPropertyStreamTypeReadWrapper::GetVEXOStreamType() const
{
    auto pType =
        dava::ant::make_object_ptr<streaming::hollow::cRezuredeStreamType>(m_strMetaType.c_str());
    if (!pType)
    {
        throw std::runtime_error("no stream type made");
    }
    m_oProperties.CopySubPropertiesTo(pType->GetConfig());
    return pType;
}

} // namespace vexo_file_compatibility
} // namespace vexo
