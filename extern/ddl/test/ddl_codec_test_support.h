// Aids of the layout and codec tests: DDL text of structs, layouts made
// from it, and layout elements in a comparable form.
#ifndef VEXO_DDL_TEST_DDL_CODEC_TEST_SUPPORT_H
#define VEXO_DDL_TEST_DDL_CODEC_TEST_SUPPORT_H

#include "ddl_importer_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace vexo_ddl_test
{

/// One struct element of DDL text; @p strExtra holds further attributes.
inline std::string Element(const std::string& strName, const std::string& strType, unsigned nBytepos,
                           unsigned nAlignment = 1, const std::string& strExtra = "",
                           const std::string& strArraySize = "1")
{
    // The byte order is fixed at LE and strExtra is placed after the attributes written here. XML
    // does not allow an attribute twice in one tag, so strExtra cannot override one of them; an
    // element with byteorder BE has to be written out by hand. An array size may be a number or
    // the name of an earlier element, as in "count".
    return "<element name='" + strName + "' type='" + strType + "' arraysize='" + strArraySize +
           "' bytepos='" + std::to_string(nBytepos) + "' byteorder='LE' alignment='" +
           std::to_string(nAlignment) + "' " + strExtra + "/>";
}

inline std::string Struct(const std::string& strName, unsigned nAlignment, const std::string& strElements,
                          const std::string& strExtra = "")
{
    // strExtra lands inside the opening struct tag, for example ddlversion='4.0', whereas
    // strElements becomes the body. strAlignment-like settings of the elements stay with the
    // elements themselves.
    return "<struct name='" + strName + "' version='1' alignment='" + std::to_string(nAlignment) + "' " +
           strExtra + ">" + strElements + "</struct>";
}

/// A description of version 4.0 holding @p strStructs (and @p strEnums).
inline std::string StructsDdl(const std::string& strStructs, const std::string& strEnums = "")
{
    // The enums come before the structs in the argument list of Ddl, the reverse of this
    // function's own order.
    return Ddl("", "", strEnums.c_str(), strStructs.c_str(), "", "4.00");
}

/// A layout and the description it was made from.
struct tLayout
{
    tResult oImport;
    // Members are destroyed in reverse order, so the layout goes before the description it was
    // made from. Keep pDescription declared above pLayout.
    std::unique_ptr<cDDLDescription> pDescription;
    std::unique_ptr<cStructLayout> pLayout;

    const cStructLayout& Layout() const
    {
        // When MakeLayout produced no layout, callers get one shared default-constructed layout,
        // so a test that has already recorded a failure runs on without dereferencing null.
        static const cStructLayout s_oNone;
        return pLayout ? *pLayout : s_oNone;
    }
};

// Uses EXPECT and not ASSERT, because a fatal assertion can only return from a void function.
// After a failed import or an unknown struct name the failure is recorded and pLayout stays null.
// Whether the layout itself is valid is not checked here; that is left to the caller.
inline tLayout MakeLayout(const std::string& strDdl, const char* strStruct,
                          tSize nMaxElements = cStructLayout::s_nDefaultMaxElements)
{
    tLayout sLayout;
    sLayout.oImport = GetDDL(strDdl.c_str(), sLayout.pDescription);
    EXPECT_EQ(Code(sLayout.oImport), 0) << sLayout.oImport.GetDescription();
    if (sLayout.pDescription)
    {
        const cDDLComplex* poStruct = sLayout.pDescription->GetStructByName(strStruct);
        EXPECT_NE(poStruct, nullptr) << strStruct;
        if (poStruct != nullptr)
        {
            // nMaxElements goes straight to the layout, so a test can choose a small limit.
            sLayout.pLayout.reset(new cStructLayout(poStruct, nMaxElements));
        }
    }
    return sLayout;
}

/// Name and bit positions of a layout element.
struct tPlacement
{
    // All four numbers count bits, not bytes: a tUInt8 at byte 2 in both forms has offset 16 and
    // size 8.
    std::string strName;
    tUInt64 nDeserializedOffset;
    tUInt64 nDeserializedSize;
    tUInt64 nSerializedOffset;
    tUInt64 nSerializedSize;

    bool operator==(const tPlacement& sOther) const
    {
        return strName == sOther.strName && nDeserializedOffset == sOther.nDeserializedOffset &&
               nDeserializedSize == sOther.nDeserializedSize && nSerializedOffset == sOther.nSerializedOffset &&
               nSerializedSize == sOther.nSerializedSize;
    }
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of tPlacement. An element b with offset 16 and size 8 in both forms prints as "b d16+8 s16+8".
inline void PrintTo(const tPlacement& sPlacement, std::ostream* pStream)
{
    *pStream << sPlacement.strName << " d" << sPlacement.nDeserializedOffset << "+" << sPlacement.nDeserializedSize
             << " s" << sPlacement.nSerializedOffset << "+" << sPlacement.nSerializedSize;
}

inline std::vector<tPlacement> PlacementsOf(const std::vector<tStructLayoutElement>& vecElements)
{
    std::vector<tPlacement> vecPlacements;
    for (const tStructLayoutElement& sElement : vecElements)
    {
        // The values follow the field order of tPlacement. The four numbers share one type, so a
        // swapped pair would still compile and only show as wrong placements.
        vecPlacements.push_back({sElement.strName.GetPtr(), sElement.sDeserialized.nBitOffset,
                                 sElement.sDeserialized.nBitSize, sElement.sSerialized.nBitOffset,
                                 sElement.sSerialized.nBitSize});
    }
    return vecPlacements;
}

/// The elements of a decoder, static and dynamic.
template <typename DECODER>
std::vector<tPlacement> PlacementsOf(const DECODER& oDecoder)
{
    std::vector<tStructLayoutElement> vecElements;
    for (tSize n = 0; n < oDecoder.GetElementCount(); ++n)
    {
        vecElements.push_back(*oDecoder.GetLayoutElement(n));
    }
    // For a vector argument the non-template overload above is preferred over this template, so
    // the call converts the collected elements and does not recurse.
    return PlacementsOf(vecElements);
}

template <typename DECODER>
std::vector<std::string> ElementNamesOf(const DECODER& oDecoder)
{
    std::vector<std::string> vecNames;
    for (tSize n = 0; n < oDecoder.GetElementCount(); ++n)
    {
        const tStructElement* pElement = nullptr;
        EXPECT_EQ(Code(oDecoder.GetElement(n, pElement)), 0);
        // A missing element still adds an entry, so the position in the result stays equal to the
        // element index.
        vecNames.push_back(pElement != nullptr ? pElement->strName.GetPtr() : "<null>");
    }
    return vecNames;
}

/// The worked example: tInner within tOuter; @p strLast is the type of the
/// last element, @p strVersion the ddlversion of both structs.
inline std::string WorkedExampleDdl(const std::string& strLast = "tFloat32", const std::string& strVersion = "4.0")
{
    const std::string strVersionAttribute = "ddlversion='" + strVersion + "'";
    // Every type other than tFloat32 gets alignment 1, whatever its width. The byte positions
    // below do not depend on strLast: flags and mode share byte 0 with 3 and 5 bits, values takes
    // bytes 1 to 6, inner the 3 bytes 7 to 9, and last starts at 10.
    const unsigned nLastAlignment = strLast == "tFloat32" ? 4 : 1;
    return StructsDdl(
        Struct("tInner", 4, Element("a", "tUInt16", 0, 2) + Element("b", "tUInt8", 2, 1), strVersionAttribute) +
        Struct("tOuter", 4,
               Element("flags", "tUInt8", 0, 1, "bitpos='0' numbits='3'") +
                   Element("mode", "tUInt8", 0, 1, "bitpos='3' numbits='5'") +
                   Element("values", "tInt16", 1, 2, "", "3") + Element("inner", "tInner", 7, 4) +
                   Element("last", strLast, 10, nLastAlignment),
               strVersionAttribute));
}

} // namespace vexo_ddl_test

#endif // VEXO_DDL_TEST_DDL_CODEC_TEST_SUPPORT_H
