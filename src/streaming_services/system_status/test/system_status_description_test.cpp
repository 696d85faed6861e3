// The DDL document of the system status sample as the older DDL library
// imports it: its header, the two data types, the three structs with every
// element's position, and the empty sections; the byte image of the C++
// structure that the positions describe.
#include <vexosystemstatus/system_status.h>

#include <vexo_ddl/ddlrepresentation/ddlalignment.h>
#include <vexo_ddl/ddlrepresentation/ddlbyteorder.h>
#include <vexo_ddl/ddlrepresentation/ddlcomplex.h>
#include <vexo_ddl/ddlrepresentation/ddldatatype.h>
#include <vexo_ddl/ddlrepresentation/ddldescription.h>
#include <vexo_ddl/ddlrepresentation/ddlelement.h>
#include <vexo_ddl/ddlrepresentation/ddlheader.h>
#include <vexo_ddl/ddlrepresentation/ddlimporter.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

using vexo::system_status::g_strSystemStatusDescription;
using vexo::system_status::tSystemStatus;

/// The document imported without the library's predefined objects.
std::unique_ptr<vexo_ddl::cDDLDescription> imported()
{
    vexo_ddl::cDDLImporter oImporter(true, false);
    // The tests below count what the document itself defines, such as two data types and no units.
    // Merged defaults would change these counts.
    oImporter.SetMergeDefaults(false);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and do not
    // compile in a function that returns one. The callers therefore check the result for null
    // before they use it.
    EXPECT_TRUE(oImporter.SetXML(g_strSystemStatusDescription).IsOk());
    const tResult oResult = oImporter.CreateNew(0);
    EXPECT_TRUE(oResult.IsOk()) << oImporter.GetLastErrorDesc().GetPtr();
    // The unique_ptr becomes the owner and deletes the description at the end of the calling test.
    return std::unique_ptr<vexo_ddl::cDDLDescription>(oImporter.GetDDL());
}

// Works on the raw text, since an imported description no longer shows the declaration, the line
// breaks or how the root element was spelled.
TEST(SystemStatusDescription, DeclarationAndRootAsWritten)
{
    const std::string strText = g_strSystemStatusDescription;
    // Searching backwards from position 0 can match at the very start and nowhere else, so the
    // result is 0 for a text that begins this way and npos for any other.
    EXPECT_EQ(strText.rfind("<?xml version=\"1.0\"?>\n<vexo:ddl xmlns:vexo=\"vexo\">\n", 0), 0u)
        << strText;
    EXPECT_EQ(strText.find("encoding"), std::string::npos);
    // Takes as many characters from the end as the closing tag and its line break have, so even
    // one more blank line after the root would fail.
    EXPECT_EQ(strText.substr(strText.size() - std::strlen("</vexo:ddl>\n")), "</vexo:ddl>\n");
}

TEST(SystemStatusDescription, HeaderOfTheSystem)
{
    const auto pDescription = imported();
    ASSERT_NE(pDescription, nullptr);
    const vexo_ddl::cDDLHeader* pHeader = pDescription->GetHeader();
    ASSERT_NE(pHeader, nullptr);
    // 4.0 has an exact double value, so comparing with EQ is sound.
    EXPECT_EQ(pHeader->GetLanguageVersion(), 4.0);
    EXPECT_STREQ(pHeader->GetAuthor().GetPtr(), "root");
    EXPECT_STREQ(pHeader->GetDescription().GetPtr(), "VEXO generated");
    // Creation and change carry the same date, so one set of expectations serves both.
    for (const vexo_util::tDate& sDate : {pHeader->GetDateCreation(), pHeader->GetDateChange()})
    {
        EXPECT_EQ(sDate.ui16Day, 16);
        EXPECT_EQ(sDate.ui16Month, 11);
        EXPECT_EQ(sDate.ui16Year, 2021);
    }
    // The texts themselves, as the header elements hold them.
    const std::string strText = g_strSystemStatusDescription;
    // The import turns "4.00" into a number and the dates into fields. A document with "4.0" would
    // pass the checks above and fail here.
    for (const char* strElement :
         {"<language_version>4.00</language_version>", "<author>root</author>",
          "<date_creation>16.11.2021</date_creation>", "<date_change>16.11.2021</date_change>",
          "<description>VEXO generated</description>"})
    {
        EXPECT_NE(strText.find(strElement), std::string::npos) << strElement;
    }
}

TEST(SystemStatusDescription, EmptySectionsAndTwoDataTypes)
{
    const auto pDescription = imported();
    ASSERT_NE(pDescription, nullptr);
    EXPECT_EQ(pDescription->GetUnits().size(), 0u);
    EXPECT_EQ(pDescription->GetBaseunits().size(), 0u);
    EXPECT_EQ(pDescription->GetEnums().size(), 0u);
    EXPECT_EQ(pDescription->GetStreams().size(), 0u);

    // The limits are kept as strings because the description hands them out as strings:
    // "1.797693e+308" has to match in this spelling, not just in value.
    struct tDataType
    {
        const char* strName;
        const char* strDescription;
        const char* strMin;
        const char* strMax;
    };
    const tDataType aExpected[] = {
        {"tFloat64", "predefined VEXO tFloat64 datatype", "-1.797693e+308", "1.797693e+308"},
        {"tUInt64", "predefined VEXO tUInt64 datatype", "0", "18446744073709551615"},
    };
    const auto& vecTypes = pDescription->GetDatatypes();
    // Stops the test on a wrong count, because the loop indexes both lists up to 2.
    ASSERT_EQ(vecTypes.size(), 2u);
    for (std::size_t n = 0; n < 2; ++n)
    {
        SCOPED_TRACE(aExpected[n].strName);
        const vexo_ddl::cDDLDataType* pType = vecTypes[n];
        EXPECT_STREQ(pType->GetName().GetPtr(), aExpected[n].strName);
        EXPECT_EQ(pType->GetNumBits(), 64u);
        EXPECT_STREQ(pType->GetDescription().GetPtr(), aExpected[n].strDescription);
        EXPECT_STREQ(pType->GetMinValue().GetPtr(), aExpected[n].strMin);
        EXPECT_STREQ(pType->GetMaxValue().GetPtr(), aExpected[n].strMax);
    }
}

// Positions follow from the sizes before them: two 8-byte loads end at 16, nine 8-byte memory
// values take 72 more and end at 88, and the 8 bytes of nSystemTime bring the whole to 96.
TEST(SystemStatusDescription, StructsInOrderWithEveryElementPlaced)
{
    struct tElement
    {
        const char* strName;
        const char* strType;
        // Counted from the start of the struct that holds the element, not of the whole sample:
        // nMallocUsed is at 64 here and at 16 + 64 = 80 in the image.
        tUInt32 nBytepos;
    };
    struct tStruct
    {
        const char* strName;
        std::vector<tElement> vecElements;
    };
    // Compared index by index, so the order counts as well: the outer struct comes first, then the
    // two it is made of. A field added to the C++ structure needs an entry here and a new position
    // for whatever follows it.
    const std::vector<tStruct> vecExpected = {
        {"tSystemStatus",
         {{"sCpuStatus", "tCpuStatus", 0},
          {"sMemoryStatus", "tMemoryStatus", 16},
          {"nSystemTime", "tUInt64", 88}}},
        {"tCpuStatus", {{"fUsageTotal", "tFloat64", 0}, {"fUsageProcess", "tFloat64", 8}}},
        {"tMemoryStatus",
         {{"nPhysicalMemoryTotal", "tUInt64", 0},
          {"nPhysicalMemoryUsed", "tUInt64", 8},
          {"nPhysicalMemoryUsedByProcess", "tUInt64", 16},
          {"nVirtualMemoryTotal", "tUInt64", 24},
          {"nVirtualMemoryUsed", "tUInt64", 32},
          {"nVirtualMemoryUsedByProcess", "tUInt64", 40},
          {"nMallocTotal", "tUInt64", 48},
          {"nMallocFree", "tUInt64", 56},
          {"nMallocUsed", "tUInt64", 64}}},
    };

    const auto pDescription = imported();
    ASSERT_NE(pDescription, nullptr);
    const auto& vecStructs = pDescription->GetStructs();
    // A different count ends the test here, before the loop could index past the shorter list.
    ASSERT_EQ(vecStructs.size(), vecExpected.size());
    for (std::size_t nStruct = 0; nStruct < vecExpected.size(); ++nStruct)
    {
        const tStruct& sExpected = vecExpected[nStruct];
        SCOPED_TRACE(sExpected.strName);
        const vexo_ddl::cDDLComplex* pStruct = vecStructs[nStruct];
        EXPECT_STREQ(pStruct->GetName().GetPtr(), sExpected.strName);
        EXPECT_EQ(pStruct->GetVersion(), 1u);
        EXPECT_EQ(pStruct->GetAlignment(), vexo_ddl::cDDLAlignment::e1);
        const auto& vecElements = pStruct->GetElements();
        // Guards the element loop in the same way; it runs over the imported elements and indexes
        // the expected ones.
        ASSERT_EQ(vecElements.size(), sExpected.vecElements.size());
        for (std::size_t nElement = 0; nElement < vecElements.size(); ++nElement)
        {
            const tElement& sElement = sExpected.vecElements[nElement];
            SCOPED_TRACE(sElement.strName);
            const vexo_ddl::cDDLElement* pElement = vecElements[nElement];
            EXPECT_STREQ(pElement->GetName().GetPtr(), sElement.strName);
            EXPECT_STREQ(pElement->GetType().GetPtr(), sElement.strType);
            EXPECT_EQ(pElement->GetBytepos(), sElement.nBytepos);
            EXPECT_EQ(pElement->GetArraysize(), 1u);
            // Little-endian is part of what a reader of recorded samples relies on, and the image
            // test below checks the same order in the bytes.
            EXPECT_EQ(pElement->GetByteorder(), vexo_ddl::cDDLByteorder::e_le);
            EXPECT_EQ(pElement->GetAlignment(), vexo_ddl::cDDLAlignment::e1);
        }
    }
}

TEST(SystemStatusDescription, TheStructureIsTheImageTheDocumentDescribes)
{
    // Every field set to its own byte pattern, then found at the document's
    // position in the little-endian image; nothing after nSystemTime.
    tSystemStatus sStatus;
    // Both values have exact binary forms, so they can be compared with EQ after the round trip
    // through the bytes.
    sStatus.sCpuStatus.fUsageTotal = 12.5;
    sStatus.sCpuStatus.fUsageProcess = -1.0;
    // Listed in the document's order, which makes the position a formula: entry n belongs at 16 +
    // 8 * n, from 16 for nPhysicalMemoryTotal to 88 for nSystemTime.
    tUInt64* const aMemory[] = {&sStatus.sMemoryStatus.nPhysicalMemoryTotal,
                                &sStatus.sMemoryStatus.nPhysicalMemoryUsed,
                                &sStatus.sMemoryStatus.nPhysicalMemoryUsedByProcess,
                                &sStatus.sMemoryStatus.nVirtualMemoryTotal,
                                &sStatus.sMemoryStatus.nVirtualMemoryUsed,
                                &sStatus.sMemoryStatus.nVirtualMemoryUsedByProcess,
                                &sStatus.sMemoryStatus.nMallocTotal,
                                &sStatus.sMemoryStatus.nMallocFree,
                                &sStatus.sMemoryStatus.nMallocUsed,
                                &sStatus.nSystemTime};
    // The patterns differ in their lowest byte, 0x00 to 0x09, so two swapped fields are noticed.
    // The seven bytes above it differ from one another, so a wrong byte order is noticed too.
    for (std::size_t n = 0; n < 10; ++n)
    {
        *aMemory[n] = 0x0102030405060700ull + n;
    }
    std::uint8_t aImage[sizeof(tSystemStatus)];
    std::memcpy(aImage, &sStatus, sizeof(aImage));
    // Twelve fields of 8 bytes make 96, which leaves no room for padding. The reads below go up to
    // byte 95 and depend on this size.
    ASSERT_EQ(sizeof(aImage), 96u);

    // Builds the value from single bytes, the lowest address as the lowest byte, so the result
    // does not depend on the byte order of the machine. At offset 16 the bytes 00 07 06 05 04 03
    // 02 01 give 0x0102030405060700.
    auto fnAt = [&aImage](std::size_t nOffset)
    {
        std::uint64_t nValue = 0;
        for (std::size_t nByte = 0; nByte < 8; ++nByte)
        {
            nValue |= static_cast<std::uint64_t>(aImage[nOffset + nByte]) << (8 * nByte);
        }
        return nValue;
    };
    double fTotal = 0;
    double fProcess = 0;
    const std::uint64_t nTotalBits = fnAt(0);
    const std::uint64_t nProcessBits = fnAt(8);
    // Copying the bits is the defined way to view an integer as a double; a pointer cast would
    // break the aliasing rules.
    std::memcpy(&fTotal, &nTotalBits, 8);
    std::memcpy(&fProcess, &nProcessBits, 8);
    EXPECT_EQ(fTotal, 12.5);
    EXPECT_EQ(fProcess, -1.0);
    for (std::size_t n = 0; n < 10; ++n)
    {
        EXPECT_EQ(fnAt(16 + 8 * n), 0x0102030405060700ull + n) << "at " << 16 + 8 * n;
    }
}

} // namespace
