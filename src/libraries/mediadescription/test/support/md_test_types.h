// Structures and DDL texts shared by the tests of stream types and codecs.
#ifndef VEXOMEDIADESCRIPTION_TEST_SUPPORT_MD_TEST_TYPES_H
#define VEXOMEDIADESCRIPTION_TEST_SUPPORT_MD_TEST_TYPES_H

#include <vexomediadescription.h>

#include "plain_type.h"

#include <vexobase/property.h>
#include <vexobase/property_path.h>
#include <vexo_dava/object_ptr.h>

#include <sstream>
#include <string>

namespace vexo_mediadescription_test
{

using vexo::mediadescription::flash::cEnumerationType;
using vexo::mediadescription::flash::cStructureType;
using vexo::mediadescription::flash::structure;

/// a (tUInt32), s (x, y: tUInt32), arr (3 × tUInt32), gear (tGear over tInt16).
inline structure<void> sample_structure()
{
    const auto pInt = plain("tUInt32", 4, 4);
    structure<void> oInner("tInner", 0);
    oInner.Add("x", 1, 0, -1, true, pInt);
    oInner.Add("y", 1, 0, -1, false, pInt);
    cEnumerationType oGear("tGear", plain("tInt16", 2, 2));
    oGear.Add({"park", 0});
    oGear.Add({"drive", 3});
    structure<void> oOuter("tOuter", 0);
    oOuter.Add("a", 1, 0, -1, true, pInt);
    oOuter.Add("s", oInner).Add("gear", oGear);
    oOuter.Add("arr", 3, 0, -1, true, pInt);
    return oOuter;
}

inline std::string printed(const cStructureType& oStructure)
{
    std::ostringstream oText;
    oText << vexo::mediadescription::flash::cDDLPrinter(oStructure);
    return oText.str();
}

/// One struct of a tUInt8 and a tUInt32 with the given alignment of the second.
inline std::string padded_ddl(const char* strName, unsigned nAlignment)
{
    std::ostringstream oText;
    oText << "<vexo:ddl><structs><struct name=\"" << strName << "\" alignment=\"" << nAlignment
          << "\" version=\"1\">"
          << "<element name=\"u\" type=\"tUInt8\" arraysize=\"1\"><deserialized alignment=\"1\"/>"
          << "<serialized bytepos=\"0\" byteorder=\"LE\"/></element>"
          << "<element name=\"v\" type=\"tUInt32\" arraysize=\"1\"><deserialized alignment=\"" << nAlignment
          << "\"/><serialized bytepos=\"1\" byteorder=\"LE\"/></element>"
          << "</struct></structs></vexo:ddl>";
    return oText.str();
}

template <typename T>
T property_of(const vexo::streaming::ant::IStreamType& oType, const char* strName, T oDefault)
{
    return vexo::streaming::ant::get_property<T>(oType, strName, oDefault);
}

} // namespace vexo_mediadescription_test

#endif // VEXOMEDIADESCRIPTION_TEST_SUPPORT_MD_TEST_TYPES_H
