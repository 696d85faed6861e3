// Runs in a process of its own: the first generator there has index 0.
#include <vexorecorder.h>

#include "support_temp_dir.h"

#include <vexobase/configuration.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using vexo::base::ant::set_property;
using vexo::recorder::cFileNameGenerator;
using vexo_util::cFilename;

// Sets the property anew on each call, so one generator can be tried with several names. No new
// name has to be asked for first.
std::string TemporaryName(cFileNameGenerator& oGenerator, const std::string& strName)
{
    EXPECT_EQ(set_property<cFilename>(oGenerator, "filename", cFilename(strName.c_str())),
              ERR_NOERROR);
    cFilename strResult;
    EXPECT_EQ(oGenerator.GetTemporaryFileName(strResult), ERR_NOERROR);
    return strResult.GetPtr();
}

TEST(FileNameGeneratorInstances, TemporaryNamesCarryTheIndexFromZero)
{
    vexo_recorder_test::cTempDir oDir;
    auto pFirst = std::make_unique<cFileNameGenerator>();
    EXPECT_EQ(TemporaryName(*pFirst, oDir / "rec.vexodat"), oDir / "rec.vexodat.tmp0");
    // Once the temporary file exists, the collision suffix goes before the last extension,
    // ".tmp0", and so after ".vexodat".
    oDir.Touch("rec.vexodat.tmp0");
    EXPECT_EQ(TemporaryName(*pFirst, oDir / "rec.vexodat"), oDir / "rec.vexodat_001.tmp0");
    // The temporary name is not made absolute.
    EXPECT_EQ(TemporaryName(*pFirst, "rec.vexodat"), "rec.vexodat.tmp0");

    // The index keeps two generators with the same property apart: neither has created a file
    // here.
    cFileNameGenerator oSecond;
    EXPECT_EQ(TemporaryName(oSecond, oDir / "rec.vexodat"), oDir / "rec.vexodat.tmp1");
    // The counter is never decreased.
    pFirst.reset();
    // Index 0 is unused again by now, yet the third generator gets 2.
    cFileNameGenerator oThird;
    EXPECT_EQ(TemporaryName(oThird, oDir / "rec.vexodat"), oDir / "rec.vexodat.tmp2");
}

} // namespace
