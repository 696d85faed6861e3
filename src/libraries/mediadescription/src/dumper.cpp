/*
 * Produces a readable listing of structures and the types they use, taking sizes, alignments and
 * offsets as stored without checking the layout. Adding a structure first collects blocks for the
 * types of its members and stores its own block last, once per name. PrintTo writes the
 * enumeration blocks and then the structure blocks.
 */
#include <vexomediadescription/dumper.h>

#include <algorithm>
#include <sstream>

namespace vexo
{
namespace mediadescription
{
namespace flash
{

namespace
{

typedef std::vector<std::pair<std::string, std::string>> tBlocks;

tBool listed(const tBlocks& oBlocks, const std::string& strName)
{
    return std::any_of(oBlocks.begin(), oBlocks.end(),
                       [&strName](const auto& oBlock) { return oBlock.first == strName; });
}

} // namespace

cDumper::cDumper(const cStructureType& oStructure)
{
    AddStructure(oStructure);
}

tVoid cDumper::AddStructure(const cStructureType& oStructure)
{
    const std::string strName = oStructure.GetName();
    // The second test ends the recursion when a member's structure has the name of one still being
    // written. That inner use gets no block, and the outer structure supplies the one for the
    // name.
    if (HasStructure(oStructure) || m_oInProgress.count(strName) != 0)
    {
        return;
    }
    // Has to happen before the members are visited, because the block itself is stored only after
    // the loop.
    m_oInProgress.insert(strName);
    std::ostringstream oBlock;
    oBlock << "struct " << strName << "\n  size: " << oStructure.GetSize()
           << "\n  alignment: " << oStructure.GetAlignment() << "\n  members:\n";
    for (const cStructureType::member& oMember : oStructure.GetMembers())
    {
        const cType* pType = oMember.pTypeDefinition.get();
        // The number after @ is the memory offset, the one in parentheses the serialized offset,
        // and the last one the size of the whole array.
        oBlock << "    @" << oMember.nOffset << "(" << oMember.nSerializedOffset << ") "
               << oMember.strName << ": " << (pType != nullptr ? pType->GetName() : std::string())
               << "[" << oMember.nArrayCount << "]("
               << (oMember.nSerializedLittleEndian ? "LE" : "BE") << ") " << oMember.nSize << "\n";
        if (const auto* pStructure = dynamic_cast<const cStructureType*>(pType))
        {
            AddStructure(*pStructure);
        }
        else if (const auto* pEnumeration = dynamic_cast<const cEnumerationType*>(pType))
        {
            AddEnumeration(*pEnumeration);
        }
    }
    // From here on the stored block makes HasStructure true, so the marker is no longer needed.
    m_oInProgress.erase(strName);
    m_oStructures.emplace_back(strName, oBlock.str());
}

tVoid cDumper::AddEnumeration(const cEnumerationType& oEnumeration)
{
    if (HasEnumeration(oEnumeration))
    {
        return;
    }
    // Without an underlying type the type line stays empty; with one, only its name is written and
    // the type gets no block.
    const std::shared_ptr<const cType>& pUnderlying = oEnumeration.GetUnderlyingType();
    std::ostringstream oBlock;
    oBlock << "enum " << oEnumeration.GetName()
           << "\n  type: " << (pUnderlying ? pUnderlying->GetName() : std::string())
           << "\n  values:\n";
    for (const cEnumerationType::tValue& oValue : oEnumeration.GetValues())
    {
        oBlock << "    " << oValue.strName << " = " << oValue.nAssignedValue << "\n";
    }
    m_oEnumerations.emplace_back(oEnumeration.GetName(), oBlock.str());
}

tBool cDumper::HasStructure(const cStructureType& oStructure) const
{
    return listed(m_oStructures, oStructure.GetName());
}

tBool cDumper::HasEnumeration(const cEnumerationType& oEnumeration) const
{
    return listed(m_oEnumerations, oEnumeration.GetName());
}

tVoid cDumper::PrintTo(std::ostream& oStream) const
{
    for (const auto& oBlock : m_oEnumerations)
    {
        oStream << oBlock.second;
    }
    for (const auto& oBlock : m_oStructures)
    {
        oStream << oBlock.second;
    }
}

std::ostream& operator<<(std::ostream& oStream, const cDumper& oDumper)
{
    oDumper.PrintTo(oStream);
    return oStream;
}

} // namespace flash
} // namespace mediadescription
} // namespace vexo
