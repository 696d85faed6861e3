/*
 * Turns described structures into DDL text and works out each member's alignment from the memory
 * offsets, since the member records hold none. Adding a structure walks its members in order,
 * records the structures and enumerations they use, and stores its own text last, so the blocks it
 * refers to come first. Texts are kept as pairs of name and block, and a name already stored is
 * skipped. PrintTo then writes the stored blocks, enumerations before structures. A layout that no
 * legal alignment can reproduce ends in a thrown tResult instead of text.
 */
#include <vexomediadescription/ddl_printer.h>

#include <vexo_util/core/string.h>

#include <algorithm>
#include <sstream>

namespace vexo
{
namespace mediadescription
{
namespace flash
{

using vexo_util::cString;

namespace
{

// Only names are compared, so two different layouts under one name count as the same entry.
tBool has_entry(const std::vector<std::pair<std::string, std::string>>& oEntries, const std::string& strName)
{
    return std::any_of(oEntries.begin(), oEntries.end(),
                       [&strName](const std::pair<std::string, std::string>& oEntry)
                       { return oEntry.first == strName; });
}

// The smallest alignment from min(type, structure) upward by doubling, not
// above the structure's, under which the previous end rounds up to the
// member's offset.
tSize reconstructAlignment(tSize nOffset,
                           tSize nPreviousEnd,
                           tSize nTypeAlignment,
                           tSize nStructAlignment,
                           const std::string& strStructName,
                           const std::string& strMemberName)
{
    // The structure's alignment caps the start value because a packed structure may hold a more
    // strictly aligned type: for type 4 and structure 1 the search starts at 1.
    const tSize nMinimum = std::min(nTypeAlignment, nStructAlignment);
    // Zero has to stop here, since doubling it would stay 0 and the modulo below would divide by
    // it. A member without a type arrives with 0 and fails here too.
    if (nMinimum == 0)
    {
        throw tResult(ERR_INVALID_ARG,
                      cString::Format("The member %s of structure %s has an alignment of 0.", strMemberName.c_str(),
                                      strStructName.c_str())
                          .GetPtr(),
                      __LINE__, __FILE__, "reconstructAlignment");
    }
    // A member that starts before the previous one ends skips the search and goes to the error
    // below, so the gap computed in the loop cannot go below zero.
    if (nPreviousEnd <= nOffset)
    {
        for (tSize nCandidate = nMinimum; nCandidate <= nStructAlignment; nCandidate *= 2)
        {
            // Together the two tests mean that rounding the previous end up to nCandidate gives
            // exactly nOffset. With previous end 1, offset 4, type alignment 1 and structure
            // alignment 4 the gap is 3: 1 and 2 fail on the gap, 4 passes. For the first member
            // the previous end is 0, so only offset 0 can pass.
            if (nOffset - nPreviousEnd < nCandidate && nOffset % nCandidate == 0)
            {
                return nCandidate;
            }
            // Leaves before a doubling that would exceed the structure's alignment, which also
            // keeps nCandidate from overflowing for very large alignments.
            if (nCandidate > nStructAlignment / 2)
            {
                break;
            }
        }
    }
    throw tResult(ERR_INVALID_ARG,
                  cString::Format("The member %s of structure %s appears to be mis-aligned. No legal alignment in the "
                                  "range of [%d, %d] can reach offset %u from previous member ending at %u. Maybe some "
                                  "members have been omitted or added in wrong order.",
                                  strMemberName.c_str(), strStructName.c_str(), static_cast<int>(nMinimum),
                                  static_cast<int>(nStructAlignment), static_cast<unsigned int>(nOffset),
                                  static_cast<unsigned int>(nPreviousEnd))
                      .GetPtr(),
                  __LINE__, __FILE__, "reconstructAlignment");
}

} // namespace

// Uses the builder's own rounding, so the size check in AddStructure agrees with
// structure<void>::GetSize. The alignment must not be 0.
tSize align(tSize nValue, tSize nAlignment)
{
    return structure<void>::Align(nValue, nAlignment);
}

cDDLPrinter::cDDLPrinter(const cStructureType& oStructure)
{
    AddStructure(oStructure);
}

// The text grows in a local stream and is stored only after all checks have passed. A structure
// that fails leaves no block of its own, but nested types added before the failure stay.
tVoid cDDLPrinter::AddStructure(const cStructureType& oStructure)
{
    if (HasStructure(oStructure))
    {
        return;
    }
    const std::string strName = oStructure.GetName();
    const tSize nStructAlignment = oStructure.GetAlignment();
    tSize nPreviousEnd = 0;
    tSize nBytePosition = 0;
    std::ostringstream oText;
    oText << "  <struct name=\"" << strName << "\" alignment=\"" << nStructAlignment << "\" version=\"1\">\n";
    for (const cStructureType::member& oMember : oStructure.GetMembers())
    {
        const tSize nTypeAlignment = oMember.pTypeDefinition ? oMember.pTypeDefinition->GetAlignment() : 0;
        const tSize nAlignment = reconstructAlignment(oMember.nOffset, nPreviousEnd, nTypeAlignment,
                                                      nStructAlignment, strName, oMember.strName);
        const std::string strTypeName = oMember.pTypeDefinition ? oMember.pTypeDefinition->GetName() : std::string();
        oText << "    <element name=\"" << oMember.strName << "\" type=\"" << strTypeName << "\" arraysize=\""
              << oMember.nArrayCount << "\">\n"
              << "      <deserialized alignment=\"" << nAlignment << "\"/>\n"
              << "      <serialized bytepos=\"" << nBytePosition << "\" byteorder=\""
              << (oMember.nSerializedLittleEndian ? "LE" : "BE") << "\"/>\n"
              << "    </element>\n";
        // The nested call has its own stream, so its text does not mix with this one. Types that
        // are neither structures nor enumerations are referred to by name and get no block.
        if (const auto* pStructure = dynamic_cast<const cStructureType*>(oMember.pTypeDefinition.get()))
        {
            AddStructure(*pStructure);
        }
        else if (const auto* pEnumeration = dynamic_cast<const cEnumerationType*>(oMember.pTypeDefinition.get()))
        {
            AddEnumeration(*pEnumeration);
        }
        // The member size already includes the array count: 3 elements of size 4 at offset 8 end
        // at 20.
        nPreviousEnd = oMember.nOffset + oMember.nSize;
        nBytePosition += oMember.nSize;
    }
    oText << "  </struct>\n";

    // The text states no size, so the one that follows from it must equal the structure's own.
    // Members ending at 5 with alignment 4 give 8, and a structure reporting 12 is refused.
    const tSize nDdlSize = align(nPreviousEnd, nStructAlignment);
    if (oStructure.GetSize() != nDdlSize)
    {
        throw tResult(ERR_INVALID_ARG,
                      cString::Format("The size of the structure %s is %u and does not match the size of its DDL "
                                      "representation %u. Maybe some members have been omitted.",
                                      strName.c_str(), static_cast<unsigned int>(oStructure.GetSize()),
                                      static_cast<unsigned int>(nDdlSize))
                          .GetPtr(),
                      __LINE__, __FILE__, "AddStructure");
    }
    // A nested use of this very name may have added it meanwhile.
    if (!has_entry(m_oStructures, strName))
    {
        m_oStructures.emplace_back(strName, oText.str());
    }
}

// The underlying type is only named in the block and not added itself; without one the type
// attribute is empty.
tVoid cDDLPrinter::AddEnumeration(const cEnumerationType& oEnumeration)
{
    if (HasEnumeration(oEnumeration))
    {
        return;
    }
    const std::string strTypeName =
        oEnumeration.GetUnderlyingType() ? oEnumeration.GetUnderlyingType()->GetName() : std::string();
    std::ostringstream oText;
    oText << "  <enum name=\"" << oEnumeration.GetName() << "\" type=\"" << strTypeName << "\">\n";
    for (const cEnumerationType::tValue& oValue : oEnumeration.GetValues())
    {
        oText << "    <element name=\"" << oValue.strName << "\" value=\"" << oValue.nAssignedValue << "\"/>\n";
    }
    oText << "  </enum>\n";
    m_oEnumerations.emplace_back(oEnumeration.GetName(), oText.str());
}

tBool cDDLPrinter::HasStructure(const cStructureType& oStructure) const
{
    return has_entry(m_oStructures, oStructure.GetName());
}

tBool cDDLPrinter::HasEnumeration(const cEnumerationType& oEnumeration) const
{
    return has_entry(m_oEnumerations, oEnumeration.GetName());
}

tVoid cDDLPrinter::PrintTo(std::ostream& oStream) const
{
    oStream << "<vexo:ddl>\n<enums>\n";
    for (const auto& oEntry : m_oEnumerations)
    {
        oStream << oEntry.second;
    }
    oStream << "</enums>\n<structs>\n";
    for (const auto& oEntry : m_oStructures)
    {
        oStream << oEntry.second;
    }
    oStream << "</structs>\n</vexo:ddl>\n";
}

tSize cDDLPrinter::GetMinimumAlignment(tSize, tSize, const std::string&)
{
    throw tResult(ERR_NOT_IMPL, "stub left for binary compatibility only", __LINE__, __FILE__,
                  "GetMinimumAlignment");
}

std::ostream& operator<<(std::ostream& oStream, const cDDLPrinter& oPrinter)
{
    oPrinter.PrintTo(oStream);
    return oStream;
}

} // namespace flash
} // namespace mediadescription
} // namespace vexo
