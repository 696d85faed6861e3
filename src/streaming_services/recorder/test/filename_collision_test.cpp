// Names that are taken without a file on disk: the target names of the
// registered recording files and the names other generators handed out.
#include <vexorecorder.h>

#include "support/fake_recording_file.h"
#include "support/fake_runtime.h"
#include "support_temp_dir.h"

#include <vexobase/configuration.h>
#include <vexobase/macro_resolver.h>

#include <vexo_dava/object_ptr_utilities.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using vexo::base::ant::set_property;
using vexo::recorder::cFileNameGenerator;
using vexo::recorder::cRecordingFileRegistry;
using vexo_recorder_test::cFakeRecordingFile;
using vexo_recorder_test::cTempDir;
using vexo_util::cFilename;

// Test values are plain strings so that they can be concatenated with directory paths; this turns
// one into the type the generator and the fake file take.
cFilename Name(const std::string& strName)
{
    return cFilename(strName.c_str());
}

// The way back from a generator result to a string, so that a failed comparison prints readable
// text.
std::string Str(const cFilename& strName)
{
    return strName.GetPtr();
}

/// Registers the file while it lives, as a recording file does from its
/// start to its destruction.
class cRegisteredFile : public cFakeRecordingFile
{
public:
    // Registration comes in the constructor's body, after the base part holds the target name, and
    // the destructor takes the file out before that base part goes. A file on the stack therefore
    // holds its name exactly until the end of its scope, which the tests use to free a name.
    explicit cRegisteredFile(const std::string& strTarget) : cFakeRecordingFile(Name(strTarget))
    {
        cRecordingFileRegistry::GetInstance().RegisterFile(*this);
    }
    ~cRegisteredFile() override { cRecordingFileRegistry::GetInstance().UnregisterFile(*this); }
};

/// Two generators of two recorders, both configured for the same name.
struct tContext
{
    // The default member initializers have created both generators before this body runs, so the
    // pointers are valid here.
    explicit tContext(const cTempDir& oDir) : oDir(oDir), strName(oDir / "record.vexodat")
    {
        for (cFileNameGenerator* pGenerator : {pFirst.get(), pSecond.get()})
        {
            EXPECT_EQ(set_property<cFilename>(*pGenerator, "filename", Name(strName)), ERR_NOERROR);
        }
    }

    // An empty request makes the generator fall back to its "filename" property. Failures are
    // reported by the expectation, and the caller then gets whatever the result holds.
    std::string New(cFileNameGenerator& oGenerator, const std::string& strRequested = "")
    {
        cFilename strResult;
        EXPECT_EQ(oGenerator.GetNewFileName(Name(strRequested), strResult), ERR_NOERROR);
        return strResult.GetPtr();
    }
    // Needs a preceding New on the same generator, since a split is expected to succeed here.
    std::string Split(cFileNameGenerator& oGenerator)
    {
        cFilename strResult;
        EXPECT_EQ(oGenerator.GetSplitFileName("", strResult), ERR_NOERROR);
        return strResult.GetPtr();
    }

    // Held by reference, so the directory has to be declared before the context and outlive it.
    const cTempDir& oDir;
    std::string strName;
    std::unique_ptr<cFileNameGenerator> pFirst = std::make_unique<cFileNameGenerator>();
    std::unique_ptr<cFileNameGenerator> pSecond = std::make_unique<cFileNameGenerator>();
    // Declared last and so destroyed first: the files leave the registry while the generators
    // still exist.
    std::vector<std::unique_ptr<cRegisteredFile>> vecFiles;
};

// Covers what makes a name taken and what frees it again. The first generator acts in fnBefore,
// then the second one asks for the same configured name: "record.vexodat" means the name was free,
// a numbered one that it was taken.
TEST(FileNameCollisions, TwoRecordersAskingForTheSameNameGetDifferentTargets)
{
    // Each case ends with the second generator's new name.
    struct tCase
    {
        const char* strTitle;
        // Brings about the state before the second generator asks; it may also destroy the first
        // generator.
        std::function<void(tContext&)> fnBefore;
        std::string strExpected;
    };
    // A handed-out name stays taken until its generator goes, hands out another name, or a file
    // registered under it goes. In the case with the local oFile the first generator still lives,
    // yet the name is free again, because the reservation ended with the file that took it over.
    const tCase aCases[] = {
        {"handed out, no file registered yet", [](tContext& o) { o.New(*o.pFirst); },
         "record_001.vexodat"},
        {"the target of a registered file",
         [](tContext& o)
         { o.vecFiles.push_back(std::make_unique<cRegisteredFile>(o.New(*o.pFirst))); },
         "record_001.vexodat"},
        {"on disk and handed out",
         [](tContext& o)
         {
             // The temporary stream closes at the end of the statement, so the file exists before
             // the next line asks. With "record.vexodat" on disk the first generator gets _001,
             // which exists nowhere on disk, and the second has to skip both and gets _002.
             std::ofstream(o.strName).put('x');
             EXPECT_EQ(o.New(*o.pFirst), o.oDir / "record_001.vexodat");
         },
         "record_002.vexodat"},
        {"the first generator went",
         [](tContext& o)
         {
             // The name has to be handed out before the reset, otherwise the case would not show
             // that destroying the generator releases it.
             o.New(*o.pFirst);
             o.pFirst.reset();
         },
         "record.vexodat"},
        {"the first generator handed out another name since",
         [](tContext& o)
         {
             // The second request replaces the first reservation: a generator holds the name it
             // handed out last, so "record.vexodat" is free for the other recorder.
             o.New(*o.pFirst);
             o.New(*o.pFirst, o.strName + ".other");
         },
         "record.vexodat"},
        {"the first file was registered and went without a file on disk",
         [](tContext& o) { cRegisteredFile oFile(o.New(*o.pFirst)); }, "record.vexodat"},
        {"a temporary name is not reserved",
         [](tContext& o)
         {
             // The second generator gets the very same temporary name back unchanged, which shows
             // that asking for one leaves no reservation behind.
             cFilename strTemporary;
             EXPECT_EQ(o.pFirst->GetTemporaryFileName(strTemporary), ERR_NOERROR);
             EXPECT_EQ(Str(o.pSecond->CreateCollisionFreeFileName(strTemporary)),
                       Str(strTemporary));
         },
         "record.vexodat"},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        // A new directory and new generators for each case, as files and reservations left over
        // from one case would shift the numbers of the next.
        cTempDir oDir;
        tContext oContext(oDir);
        oCase.fnBefore(oContext);
        EXPECT_EQ(oContext.New(*oContext.pSecond), oDir / oCase.strExpected);
    }
}

TEST(FileNameCollisions, TheSameNameInTheSameSecondGivesFilesThatReferenceEachOther)
{
    cTempDir oDir;
    vexo_streaming_test::cFakeRuntime oRuntime;
    // The resolver has to be known to the runtime before the generators are asked for names, since
    // $(VEXO_SESSION_DIR) is defined nowhere else in this test.
    const auto pResolver = vexo::dava::ant::make_object_ptr<vexo::base::ant::cVEXOMacroResolver>();
    ASSERT_EQ(pResolver->RegisterMacro("VEXO_SESSION_DIR", oDir.Path().c_str(), 0), ERR_NOERROR);
    ASSERT_EQ(oRuntime.AddObject(pResolver, "macro_resolver"), ERR_NOERROR);
    cFileNameGenerator oFirst;
    cFileNameGenerator oSecond;
    // What "record_$(DATE)_$(TIME).vexodat" gives two recorders started in
    // the same second.
    for (cFileNameGenerator* pGenerator : {&oFirst, &oSecond})
    {
        // Fixed digits stand in for the date and time macros, so the collision does not depend on
        // both calls falling into one second of the real clock.
        ASSERT_EQ(set_property<cFilename>(*pGenerator, "filename",
                                          "$(VEXO_SESSION_DIR)/record_20240131_235959.vexodat"),
                  ERR_NOERROR);
    }
    cFilename strFirst;
    cFilename strSecond;
    // No file exists on disk at this point. The second name differs purely because the first
    // generator has handed out the same one.
    ASSERT_EQ(oFirst.GetNewFileName("", strFirst), ERR_NOERROR);
    ASSERT_EQ(oSecond.GetNewFileName("", strSecond), ERR_NOERROR);
    EXPECT_EQ(Str(strFirst), oDir / "record_20240131_235959.vexodat");
    EXPECT_EQ(Str(strSecond), oDir / "record_20240131_235959_001.vexodat");

    // The files start with those targets and name each other by them.
    cRegisteredFile oFirstFile(strFirst.GetPtr());
    cRegisteredFile oSecondFile(strSecond.GetPtr());
    // Each file lists the other one and not itself. The numbered name has to be settled before the
    // files start, or the references would point to a wrong target.
    EXPECT_EQ(oFirstFile.ReferencedFiles(), std::vector<std::string>{strSecond.GetPtr()});
    EXPECT_EQ(oSecondFile.ReferencedFiles(), std::vector<std::string>{strFirst.GetPtr()});

    // The registered targets keep the names taken for the next recording.
    cFilename strThird;
    // The first generator asks again, so its own earlier reservation cannot be what blocks the
    // plain name. The two registered targets do: the plain name and _001 are taken, which leaves
    // _002.
    ASSERT_EQ(oFirst.GetNewFileName("", strThird), ERR_NOERROR);
    EXPECT_EQ(Str(strThird), oDir / "record_20240131_235959_002.vexodat");
}

TEST(FileNameCollisions, ASplitResolvingThePropertyAgainAvoidsTheRunningFiles)
{
    cTempDir oDir;
    tContext oContext(oDir);
    // Turned off, a split takes the name from the property again instead of adding the split
    // suffix to the running file's base name.
    ASSERT_EQ(set_property<tBool>(*oContext.pFirst, "keep_base_name_on_split", false), ERR_NOERROR);
    cRegisteredFile oFirst(oContext.New(*oContext.pFirst));
    cRegisteredFile oSecond(oContext.New(*oContext.pSecond));
    // The property gives "record.vexodat" again. The two running files hold it and _001, so the
    // split becomes _002 and carries no "_split_" part.
    EXPECT_EQ(oContext.Split(*oContext.pFirst), oDir / "record_002.vexodat");
    // The split's name is reserved like a new one.
    EXPECT_EQ(Str(oContext.pSecond->CreateCollisionFreeFileName(Name(oDir / "record_002.vexodat"))),
              oDir / "record_002_001.vexodat");
}

// When a finished file moves to its target, its own registration must not push it to another name.
// Passing the moving file leaves that one entry out of the check; other holders of the name still
// count.
TEST(FileNameCollisions, AFilesOwnTargetIsNoCollisionAtItsMove)
{
    cTempDir oDir;
    tContext oContext(oDir);
    const std::string strTarget = oContext.New(*oContext.pFirst);
    cRegisteredFile oFile(strTarget);
    // The name expected whenever the target counts as taken.
    const std::string strFree = oDir / "record_001.vexodat";
    struct tCase
    {
        const char* strTitle;
        const cFileNameGenerator* pGenerator;
        // Null means that no file is left out of the check, so the file's own registration makes
        // its target look taken.
        const vexo::recorder::IRecordingFileAccess* pMovingFile;
        std::string strExpected;
    };
    const tCase aCases[] = {
        {"the file itself moves", oContext.pFirst.get(), &oFile, strTarget},
        {"through another generator", oContext.pSecond.get(), &oFile, strTarget},
        {"without naming the moving file", oContext.pFirst.get(), nullptr, strFree},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        EXPECT_EQ(
            Str(oCase.pGenerator->CreateCollisionFreeFileName(Name(strTarget), oCase.pMovingFile)),
            oCase.strExpected);
    }

    // What else holds the name still counts.
    {
        // A second file with the same target, alive just for this block. Leaving out oFile does
        // not leave out oOther, so the result is the numbered name.
        cRegisteredFile oOther(strTarget);
        EXPECT_EQ(Str(oContext.pFirst->CreateCollisionFreeFileName(Name(strTarget), &oFile)),
                  strFree);
    }
    // The block above has ended, so the file on disk is now the sole obstacle, and it counts
    // although the moving file is named. The last expectation then requests the name that the
    // calls above returned several times and gets it unchanged.
    std::ofstream(strTarget).put('x');
    EXPECT_EQ(Str(oContext.pFirst->CreateCollisionFreeFileName(Name(strTarget), &oFile)), strFree);
    // The move reserves nothing.
    EXPECT_EQ(oContext.New(*oContext.pSecond, strFree), strFree);
}

// Here the reservation belongs to a generator whose name no registered file took over at its
// start. Leaving out the moving file does not cancel such a reservation.
TEST(FileNameCollisions, AnotherGeneratorsNameCountsAtTheMove)
{
    cTempDir oDir;
    tContext oContext(oDir);
    // The file started under a temporary name; its target is set when it
    // stops, after the second recorder took that name.
    cRegisteredFile oFile(oDir / "record.vexodat.tmp");
    // At this time the file's target is still the ".tmp" name, so the second generator finds the
    // plain name free and reserves it.
    EXPECT_EQ(oContext.New(*oContext.pSecond), oContext.strName);
    // Both the file and the second generator now claim the name. The move has to give way to the
    // reservation, hence _001.
    oFile.SetTargetFileName(Name(oContext.strName));
    EXPECT_EQ(Str(oContext.pFirst->CreateCollisionFreeFileName(Name(oContext.strName), &oFile)),
              oDir / "record_001.vexodat");
}

} // namespace
