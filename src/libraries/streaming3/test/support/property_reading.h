// Reading what a configuration holds, by path, as type name and text:
//
//     EXPECT_EQ(vexo_streaming_test::stored(*pProperties, "a/b"), (tStored{"tUInt32", "3"}));
//
// A missing path reads as {"<missing>", ""}.
#ifndef VEXOSTREAMING3_TEST_SUPPORT_PROPERTY_READING_H
#define VEXOSTREAMING3_TEST_SUPPORT_PROPERTY_READING_H

#include <vexobase/anonymous_property.h>
#include <vexobase/configuration_intf.h>
#include <vexobase/properties_intf.h>
#include <vexobase/property_path.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/object_ptr.h>

#include <ostream>
#include <string>

namespace vexo_streaming_test
{

// Turns a property into a plain pair of strings that tests can compare and print. The
// configuration overload fetches the properties and hands them to the overload that looks up the
// path. Failures come back as marker values instead of errors, so a failed lookup shows up as an
// ordinary mismatch.
struct tStored
{
    std::string strType;
    std::string strText;

    // The type counts too: {"tUInt32", "3"} differs from {"tInt32", "3"}.
    bool operator==(const tStored& o) const { return strType == o.strType && strText == o.strText; }
};

inline std::ostream& operator<<(std::ostream& oStream, const tStored& sStored)
{
    // Prints {tUInt32, "3"}; the quotes keep an empty text visible.
    return oStream << "{" << sStored.strType << ", \"" << sStored.strText << "\"}";
}

inline tStored stored(const vexo::base::ant::IProperties& oProperties, const char* strPath)
{
    vexo::base::ant::cAnonymousProperty oRead{vexo_util::cString(), vexo_util::cString(),
                                              vexo_util::cString()};
    if (vexo::base::hollow::get_property_object_by_path(oProperties, strPath, oRead).IsFailed())
    {
        return {"<missing>", ""};
    }
    tStored sStored;
    // Both calls write straight into the members of sStored through the wrapped pointers; their
    // results are not checked.
    oRead.GetType(vexo::base::ant::vexo_string<std::string>(&sStored.strType));
    oRead.ToString(vexo::base::ant::vexo_string<std::string>(&sStored.strText));
    return sStored;
}

inline tStored stored(const vexo::base::ant::IConfiguration& oConfiguration, const char* strPath)
{
    vexo::dava::ant::object_ptr<const vexo::base::ant::IProperties> pProperties;
    // A null pointer after a successful call counts as a failure as well, because the pointer is
    // dereferenced below. The marker differs from "<missing>", which tells the two cases apart.
    if (oConfiguration.GetProperties(pProperties).IsFailed() || !pProperties)
    {
        return {"<no properties>", ""};
    }
    return stored(*pProperties, strPath);
}

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_PROPERTY_READING_H
