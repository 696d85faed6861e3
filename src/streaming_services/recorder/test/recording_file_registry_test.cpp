// The registry of the recording files written at the same time: which
// files reference which, whatever the order of starts and ends.
#include <vexorecorder.h>

#include "support/fake_recording_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using vexo::recorder::cRecordingFileRegistry;
using vexo_recorder_test::cFakeRecordingFile;
typedef std::vector<std::string> tNames;

// Sorting a copy leaves the caller's list alone and makes the comparison independent of the order
// in which the registry handed out the names.
tNames Sorted(tNames vecNames)
{
    std::sort(vecNames.begin(), vecNames.end());
    return vecNames;
}

/// Whether the registry holds no file: a new file learns no name.
bool RegistryIsEmpty()
{
    // The probe would be given the name of any file still registered. It registers like any other
    // file, so such a file would learn the probe's name in turn; call this after the expectations
    // on references.
    cFakeRecordingFile oProbe("/data/probe.vexodat");
    cRecordingFileRegistry::GetInstance().RegisterFile(oProbe);
    // The probe leaves again before its names are read, so the check itself keeps nothing
    // registered for the next case.
    cRecordingFileRegistry::GetInstance().UnregisterFile(oProbe);
    return oProbe.ReferencedFiles().empty();
}

TEST(RecordingFileRegistry, FilesReferenceTheFilesTheyOverlappedWith)
{
    // Recorder "a" writes a1 and then a2, recorder "b" writes b1; "+x" is
    // the start of file x, "-x" its destruction.
    struct tCase
    {
        const char* strTitle;
        std::vector<std::string> vecSteps;
        // Expected names per file, without the directory. They have to be listed in sorted order,
        // because only the actual names are sorted before the comparison.
        std::map<std::string, tNames> mapReferences;
    };
    // In the first case b1 starts while a1 runs and is still running when a2 starts, so it
    // references both. a1 ended before a2 started, so these two do not reference each other
    // although one recorder writes them.
    const tCase aCases[] = {
        {"b overlaps both files of a",
         {"+a1", "+b1", "-a1", "+a2", "-b1", "-a2"},
         {{"a1", {"b1"}}, {"b1", {"a1", "a2"}}, {"a2", {"b1"}}}},
        {"all three at the same time",
         {"+a1", "+b1", "+a2", "-a1", "-b1", "-a2"},
         {{"a1", {"a2", "b1"}}, {"b1", {"a1", "a2"}}, {"a2", {"a1", "b1"}}}},
        {"the first file alone, ended before the others start",
         {"+a1", "-a1", "+b1", "+a2", "-a2", "-b1"},
         {{"a1", {}}, {"b1", {"a2"}}, {"a2", {"b1"}}}},
        {"one after the other",
         {"+a1", "-a1", "+b1", "-b1", "+a2", "-a2"},
         {{"a1", {}}, {"b1", {}}, {"a2", {}}}},
    };
    // One instance serves the whole process: a file left registered by one case would turn up as a
    // reference in the next.
    cRecordingFileRegistry& oRegistry = cRecordingFileRegistry::GetInstance();
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        // The files exist from before the first step until the end of the case. A start or an end
        // is therefore only a call to the registry, and the references of an ended file can still
        // be read.
        std::map<std::string, std::unique_ptr<cFakeRecordingFile>> mapFiles;
        for (const char* strName : {"a1", "a2", "b1"})
        {
            mapFiles[strName] = std::make_unique<cFakeRecordingFile>(
                vexo_util::cFilename((std::string("/data/") + strName).c_str()));
        }
        for (const std::string& strStep : oCase.vecSteps)
        {
            // The step "+a1" gives the key "a1"; at() throws on a name that was not created above,
            // so a mistyped step cannot pass unnoticed.
            cFakeRecordingFile& oFile = *mapFiles.at(strStep.substr(1));
            if (strStep[0] == '+')
            {
                oRegistry.RegisterFile(oFile);
            }
            else
            {
                oRegistry.UnregisterFile(oFile);
            }
        }
        for (const auto& oExpected : oCase.mapReferences)
        {
            tNames vecExpected;
            for (const std::string& strName : oExpected.second)
            {
                vecExpected.push_back("/data/" + strName);
            }
            EXPECT_EQ(Sorted(mapFiles.at(oExpected.first)->ReferencedFiles()), vecExpected)
                << oExpected.first;
        }
        EXPECT_TRUE(RegistryIsEmpty());
    }
}

TEST(RecordingFileRegistry, TheNamesAreTheTargetsAtTheRegistration)
{
    cRecordingFileRegistry& oRegistry = cRecordingFileRegistry::GetInstance();
    cFakeRecordingFile oFirst("/data/first.vexodat.tmp0");
    oRegistry.RegisterFile(oFirst);
    // The name changes after the registration but before the second file starts. The second file
    // must get the new name, so the registry may not hand out the one it saw when the first file
    // registered.
    oFirst.SetTargetFileName("/data/first.vexodat");
    cFakeRecordingFile oSecond("/data/second.vexodat");
    oRegistry.RegisterFile(oSecond);
    EXPECT_EQ(oSecond.ReferencedFiles(), tNames{"/data/first.vexodat"});
    EXPECT_EQ(oFirst.ReferencedFiles(), tNames{"/data/second.vexodat"});
    oRegistry.UnregisterFile(oFirst);
    oRegistry.UnregisterFile(oSecond);
    EXPECT_TRUE(RegistryIsEmpty());
}

TEST(RecordingFileRegistry, RepeatedCallsChangeNothing)
{
    cRecordingFileRegistry& oRegistry = cRecordingFileRegistry::GetInstance();
    cFakeRecordingFile oFirst("/data/first.vexodat");
    cFakeRecordingFile oSecond("/data/second.vexodat");
    cFakeRecordingFile oStranger("/data/stranger.vexodat");
    // Ending a file that never started must do nothing, both here with an empty registry and below
    // with two other files registered.
    oRegistry.UnregisterFile(oStranger);
    oRegistry.RegisterFile(oFirst);
    oRegistry.RegisterFile(oSecond);
    // A second registration neither references the file itself nor adds
    // the names again.
    oRegistry.RegisterFile(oSecond);
    oRegistry.UnregisterFile(oStranger);
    EXPECT_EQ(oFirst.ReferencedFiles(), tNames{"/data/second.vexodat"});
    EXPECT_EQ(oSecond.ReferencedFiles(), tNames{"/data/first.vexodat"});
    oRegistry.UnregisterFile(oFirst);
    // The second end of the same file finds nothing to remove and must leave the second file's
    // registration to the call that follows.
    oRegistry.UnregisterFile(oFirst);
    oRegistry.UnregisterFile(oSecond);
    EXPECT_TRUE(RegistryIsEmpty());
    EXPECT_EQ(&cRecordingFileRegistry::GetInstance(), &oRegistry);
}

} // namespace
