// The registry and the generators' reservations from several threads at
// once: files that overlapped name each other, files that did not never
// do, and no two generators hand out the same name.
#include <vexorecorder.h>

#include "support/fake_recording_file.h"
#include "support_temp_dir.h"

#include <vexobase/configuration.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{

using vexo::base::ant::set_property;
using vexo::recorder::cFileNameGenerator;
using vexo::recorder::cRecordingFileRegistry;
using vexo_recorder_test::cFakeRecordingFile;
using vexo_util::cFilename;

constexpr int s_nThreads = 3;

// Three threads register and unregister short-lived files while one anchor file stays registered
// throughout. The references are examined only after the joins, when the lists no longer change.
TEST(RecordingFileRegistryConcurrency, RegistrationsFromThreeThreads)
{
    constexpr int nFilesPerThread = 200;
    // The registry is a single instance shared by the tests of this process, so each test has to
    // unregister what it registered; leftovers would turn up as references or taken names in the
    // next one.
    cRecordingFileRegistry& oRegistry = cRecordingFileRegistry::GetInstance();
    // Registered before and after all others: every file overlaps it.
    cFakeRecordingFile oAnchor("/data/anchor.vexodat");
    oRegistry.RegisterFile(oAnchor);

    // Sized before the threads start, so each thread changes only its own inner vector and no lock
    // is needed. The unique_ptrs keep a registered file at a fixed address while that vector
    // grows.
    std::vector<std::vector<std::unique_ptr<cFakeRecordingFile>>> vecFiles(s_nThreads);
    std::vector<std::thread> vecThreads;
    for (int nThread = 0; nThread < s_nThreads; ++nThread)
    {
        vecThreads.emplace_back(
            [&oRegistry, &vecFiles, nThread]
            {
                for (int nFile = 0; nFile < nFilesPerThread; ++nFile)
                {
                    const std::string strName = "/data/t" + std::to_string(nThread) + "_" +
                                                std::to_string(nFile) + ".vexodat";
                    vecFiles[nThread].push_back(
                        std::make_unique<cFakeRecordingFile>(cFilename(strName.c_str())));
                    cFakeRecordingFile& oFile = *vecFiles[nThread].back();
                    oRegistry.RegisterFile(oFile);
                    // Giving up the processor while the file is registered makes it likelier that
                    // files of other threads overlap it.
                    std::this_thread::yield();
                    oRegistry.UnregisterFile(oFile);
                }
            });
    }
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    // Must follow the joins: unregistered earlier, the anchor would miss the later files, and they
    // would miss it.
    oRegistry.UnregisterFile(oAnchor);

    std::map<std::string, std::set<std::string>> mapReferences;
    std::set<std::string> setAll;
    for (int nThread = 0; nThread < s_nThreads; ++nThread)
    {
        for (const auto& pFile : vecFiles[nThread])
        {
            const std::string strName = pFile->GetTargetFileName().GetPtr();
            const std::vector<std::string> vecReferences = pFile->ReferencedFiles();
            const std::set<std::string> setReferences(vecReferences.begin(), vecReferences.end());
            // The set drops repeats, so a smaller set means some file was named more than once.
            EXPECT_EQ(setReferences.size(), vecReferences.size()) << strName << ": twice";
            EXPECT_EQ(setReferences.count("/data/anchor.vexodat"), 1u) << strName;
            // A thread's own files never overlapped.
            const std::string strThreadPrefix = "/data/t" + std::to_string(nThread) + "_";
            for (const std::string& strReference : setReferences)
            {
                // A thread unregisters each file before it registers the next, so a reference to a
                // name with its own prefix would link two files that were never registered
                // together.
                EXPECT_NE(strReference.compare(0, strThreadPrefix.size(), strThreadPrefix), 0)
                    << strName << " names " << strReference;
            }
            mapReferences[strName] = setReferences;
            setAll.insert(strName);
        }
    }
    // Whoever saw the other was seen by it.
    for (const auto& oEntry : mapReferences)
    {
        for (const std::string& strReference : oEntry.second)
        {
            // The anchor has no entry in mapReferences, so at() would throw for it; its own list
            // is compared separately below.
            if (strReference != "/data/anchor.vexodat")
            {
                // Checks both directions: if t0_5 names t1_7, then t1_7 must name t0_5. A
                // reference to a name no thread created makes at() throw, which fails the test as
                // well.
                EXPECT_EQ(mapReferences.at(strReference).count(oEntry.first), 1u)
                    << strReference << " does not name " << oEntry.first;
            }
        }
    }
    const std::vector<std::string> vecAnchor = oAnchor.ReferencedFiles();
    EXPECT_EQ(std::set<std::string>(vecAnchor.begin(), vecAnchor.end()), setAll);
    // The comparison of sets hides repeats; equal sizes rule them out, so the anchor names each of
    // the 600 files exactly once.
    EXPECT_EQ(vecAnchor.size(), setAll.size());
}

// Three generators, one per thread, are set to the same path and asked for names at the same time.
// Each name goes to a file that stays registered until all threads are done, so all the names are
// in use together and none may come up twice.
TEST(RecordingFileRegistryConcurrency, GeneratorsOfThreeThreadsNeverShareAName)
{
    constexpr int nNamesPerThread = 40;
    vexo_recorder_test::cTempDir oDir;
    cRecordingFileRegistry& oRegistry = cRecordingFileRegistry::GetInstance();
    std::vector<std::vector<std::unique_ptr<cFakeRecordingFile>>> vecFiles(s_nThreads);
    std::vector<std::unique_ptr<cFileNameGenerator>> vecGenerators;
    for (int nThread = 0; nThread < s_nThreads; ++nThread)
    {
        // Created and configured on the main thread before any worker starts, so a failed ASSERT
        // can leave the test while no thread is running.
        vecGenerators.push_back(std::make_unique<cFileNameGenerator>());
        ASSERT_EQ(set_property<cFilename>(*vecGenerators.back(), "filename",
                                          cFilename((oDir / "rec.vexodat").c_str())),
                  ERR_NOERROR);
        // Every split asks for the same name again.
        ASSERT_EQ(set_property<tBool>(*vecGenerators.back(), "keep_base_name_on_split", false),
                  ERR_NOERROR);
    }
    std::vector<std::thread> vecThreads;
    for (int nThread = 0; nThread < s_nThreads; ++nThread)
    {
        vecThreads.emplace_back(
            [&, nThread]
            {
                cFileNameGenerator& oGenerator = *vecGenerators[nThread];
                for (int nName = 0; nName < nNamesPerThread; ++nName)
                {
                    cFilename strName;
                    // Even turns ask for a new recording's name and odd turns for a split's, so
                    // both ways of reserving a name race each other, 20 times each per thread.
                    const tResult oResult = nName % 2 == 0
                                                ? oGenerator.GetNewFileName("", strName)
                                                : oGenerator.GetSplitFileName("", strName);
                    EXPECT_EQ(oResult, ERR_NOERROR);
                    vecFiles[nThread].push_back(std::make_unique<cFakeRecordingFile>(strName));
                    cFakeRecordingFile& oFile = *vecFiles[nThread].back();
                    // Registered before the call below, which passes the file itself so that its
                    // own registration isn't taken for a collision. Without that exemption the
                    // name would come back changed.
                    oRegistry.RegisterFile(oFile);
                    // The move of the file: its own name stays its own.
                    EXPECT_EQ(std::string(
                                  oGenerator.CreateCollisionFreeFileName(strName, &oFile).GetPtr()),
                              strName.GetPtr());
                }
            });
    }
    for (std::thread& oThread : vecThreads)
    {
        oThread.join();
    }
    std::set<std::string> setNames;
    for (auto& vecThreadFiles : vecFiles)
    {
        for (auto& pFile : vecThreadFiles)
        {
            // insert reports false in second when the name is already in the set, which means it
            // was given to two files.
            EXPECT_TRUE(setNames.insert(pFile->GetTargetFileName().GetPtr()).second)
                << pFile->GetTargetFileName().GetPtr() << " handed out twice";
            // Unregistered only now, after the joins, so that no name became free again during the
            // run. It also has to happen before vecFiles destroys the files.
            oRegistry.UnregisterFile(*pFile);
        }
    }
    // Three threads with 40 names each must leave 120 different names.
    EXPECT_EQ(setNames.size(), static_cast<size_t>(s_nThreads * nNamesPerThread));
}

} // namespace
