// Recording signals through the kernel service's own signal bus: what the
// handlers see, in which order, with cancellation, without a kernel, and a
// handler that writes an extension into the file it is given.
#include <vexorecorder.h>

#include "support/dat_extensions.h"
#include "support/fake_runtime.h"
#include "support_temp_dir.h"

#include <vexokernel/kernel.h>
#include <vexosystemsdk/recording_file_intf.h>
#include <vexosystemsdk/recording_signal_intf.h>

#include <vexo_file/writer.h>

#include <vexobase/vexo_string.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/plugin_entry.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using vexo::base::ant::IRawMemory;
using vexo::base::ant::vexo_string;
using vexo::dava::ant::dava_object_ptr_cast;
using vexo::dava::ant::IObject;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::IOutputStream;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
using vexo::recorder::cExtensionStream;
using vexo::recorder::cRecordingSignal;
using vexo::recorder::SendRecordingSignal;
using vexo::services::ant::cKernel;
using vexo::services::ant::IKernel;
namespace ant = vexo::services::ant;
namespace bat = vexo::services::bat;
// Entries such as "first:100". Both handlers write into one journal, so it also shows the order
// between them.
typedef std::vector<std::string> tEntries;

/// An object that tells when it goes.
class cProbeObject : public vexo::dava::catwo::object<>
{
public:
    // Keeps a reference to the caller's flag, so the flag must outlive the object. It turns true
    // when the last object_ptr lets go.
    explicit cProbeObject(bool& bGone) : m_bGone(bGone) {}
    ~cProbeObject() override { m_bGone = true; }

private:
    bool& m_bGone;
};

/// What a handler read of one signal.
struct tSeen
{
    tInt32 nClass = 0;
    tInt32 nCode = 0;
    std::string strFileName;
    std::string strRecorderName;
    // A plain address that holds no reference: a stored tSeen doesn't keep the object alive, and
    // the lifetime tests depend on that. It is meant for comparing, not for calling.
    const IObject* pObject = nullptr;
};

/// Reads every recording signal through bat::IRecordingSignal, writes
/// "<name>:<code>" into the journal and answers what its action gives.
class cRecordingHandler : public IKernel::ISignalHandler
{
public:
    cRecordingHandler(std::string strName, tEntries& vecJournal)
        : m_strName(std::move(strName)), m_vecJournal(vecJournal)
    {
    }
    virtual ~cRecordingHandler() = default;

    // Reads all values first, records them in m_vecSeen and the journal, and only then runs the
    // action. A signal that the action cancels is therefore still journalled by this handler.
    tResult HandleKernelSignal(const iobject_ptr<IKernel::ISignal>& pSignal) override
    {
        const object_ptr<bat::IRecordingSignal> pRecording =
            dava_object_ptr_cast<bat::IRecordingSignal>(pSignal);
        // The cast gives null for a signal without the interface. The entry then matches no
        // expected journal, so the test fails on the comparison instead of crashing here.
        if (!pRecording)
        {
            m_vecJournal.push_back(m_strName + ":not a recording signal");
            return ERR_NOERROR;
        }
        tSeen oSeen;
        oSeen.nClass = pRecording->GetClass();
        oSeen.nCode = pRecording->GetCode();
        // vexo_string wraps the address of the std::string, so the getter writes straight into the
        // field of oSeen.
        EXPECT_EQ(pRecording->GetFileName(vexo_string<std::string>(&oSeen.strFileName)),
                  ERR_NOERROR);
        EXPECT_EQ(pRecording->GetRecorderName(vexo_string<std::string>(&oSeen.strRecorderName)),
                  ERR_NOERROR);
        // This local reference ends with the call, so the handler itself doesn't extend the life
        // of the object.
        object_ptr<IObject> pObject;
        EXPECT_EQ(pRecording->GetObject(pObject), ERR_NOERROR);
        oSeen.pObject = pObject.Get();
        m_vecSeen.push_back(oSeen);
        m_vecJournal.push_back(m_strName + ":" + std::to_string(oSeen.nCode));
        // Without an action the answer is success. With one, its result goes back to the kernel,
        // which is how a test cancels a signal.
        return m_fnAction ? m_fnAction(pRecording) : tResult(ERR_NOERROR);
    }

    std::function<tResult(const object_ptr<bat::IRecordingSignal>&)> m_fnAction;
    std::vector<tSeen> m_vecSeen;

private:
    std::string m_strName;
    tEntries& m_vecJournal;
};

/// A recording file object over a real writer, as the handlers of codes 1
/// and 100 get it.
class cWriterFile : public vexo::dava::catwo::object<ant::IRecordingFile, bat::IRecordingFile>
{
public:
    // Only a reference is kept: the writer must outlive this object and must not be finished while
    // a handler still uses it.
    explicit cWriterFile(vexo_file::Writer& oWriter) : m_oWriter(oWriter) {}

    tResult SetDescription(const tChar* strDescription) override
    {
        m_oWriter.setFileDescription(strDescription);
        return ERR_NOERROR;
    }
    tResult SetTargetFileName(const tChar*) override { return ERR_NOT_SUPPORTED; }
    tResult AddExtension(const tChar*, const IRawMemory&, tUInt32, tUInt32, tUInt32) override
    {
        return ERR_NOT_SUPPORTED;
    }
    tResult GetExtensionStream(const tChar* strName, tUInt32 nUserValue1, tUInt32 nUserValue2,
                               tUInt32 nUserValue3, iobject_ptr<IOutputStream>& pStream) override
    {
        // The writer's own stream is wrapped in a cExtensionStream, which gives handlers an
        // IOutputStream. Name and user values pass through unchanged and in the same order.
        const object_ptr<IOutputStream> pExtension = make_object_ptr<cExtensionStream>(
            m_oWriter.getExtensionStream(strName, nUserValue1, nUserValue2, nUserValue3));
        // The local pointer goes at the return, which leaves the caller's pStream as the holder of
        // the stream. The extension stays open until the handler lets it go.
        return pStream.Reset(pExtension);
    }
    tResult GetTimeRange(tInt64& nFirst, tInt64& nLast) override
    {
        // A fixed answer, as no test here reads the time range.
        nFirst = 0;
        nLast = 0;
        return ERR_NOERROR;
    }

private:
    vexo_file::Writer& m_oWriter;
};

/// Sets _runtime to null while it lives.
class cNoRuntime
{
public:
    // The old pointer is saved in the initializer, before the body clears the global; the other
    // way round there would be nothing to restore. Use it as a local, so that the destructor puts
    // the runtime back on each way out.
    cNoRuntime() : m_pPrevious(_runtime) { _runtime = nullptr; }
    ~cNoRuntime() { _runtime = m_pPrevious; }

private:
    vexo::dava::ant::IRuntime* m_pPrevious;
};

// Offers a kernel through a fake runtime and registers two handlers with it. The tests send with
// SendRecordingSignal, which is given no kernel and has to find it through the runtime.
class RecordingSignal : public ::testing::Test
{
protected:
    RecordingSignal()
    {
        EXPECT_EQ(m_oRuntime.AddObject(m_pKernel, "kernel.service.vexo.cid"), ERR_NOERROR);
        // First before second: the expected journals rely on this order of registration.
        EXPECT_EQ(m_pKernel->SignalRegister(m_oFirst, 0), ERR_NOERROR);
        EXPECT_EQ(m_pKernel->SignalRegister(m_oSecond, 0), ERR_NOERROR);
    }
    ~RecordingSignal() override
    {
        // The destructor body runs before the members are destroyed, so both handlers still exist
        // while the kernel lets go of them.
        m_pKernel->SignalUnregister(m_oFirst);
        m_pKernel->SignalUnregister(m_oSecond);
    }

    // Declared before the handlers because they bind a reference to it: it is built first and
    // destroyed last.
    tEntries m_vecJournal;
    cRecordingHandler m_oFirst{"first", m_vecJournal};
    cRecordingHandler m_oSecond{"second", m_vecJournal};
    vexo_streaming_test::cFakeRuntime m_oRuntime;
    object_ptr<cKernel> m_pKernel = make_object_ptr<cKernel>();
};

TEST_F(RecordingSignal, EveryHandlerSeesEachSignalInRegistrationOrder)
{
    bool bGone = false;
    const object_ptr<IObject> pFile = make_object_ptr<cProbeObject>(bGone);
    struct tCase
    {
        tUInt32 nCode;
        const char* strFileName;
        bool bObject;
    };
    // Codes 1 and 100 carry the object, 2 and 3 don't. Code 2 has another file name, so a name
    // left over from the signal before would show.
    const tCase aCases[] = {{1, "/data/rec.vexodat", true},
                            {100, "/data/rec.vexodat", true},
                            {2, "/data/rec_001.vexodat", false},
                            {3, "/data/rec.vexodat", false}};
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.nCode);
        // Cleared for each case, so that the journal holds one signal only: for code 100 exactly
        // "first:100" and "second:100".
        m_vecJournal.clear();
        m_oFirst.m_vecSeen.clear();
        m_oSecond.m_vecSeen.clear();
        SendRecordingSignal(oCase.nCode, oCase.strFileName, "session.graph.recorder",
                            oCase.bObject ? pFile : object_ptr<IObject>());
        const std::string strCode = std::to_string(oCase.nCode);
        EXPECT_EQ(m_vecJournal, (tEntries{"first:" + strCode, "second:" + strCode}));
        for (const cRecordingHandler* pHandler : {&m_oFirst, &m_oSecond})
        {
            ASSERT_EQ(pHandler->m_vecSeen.size(), 1u);
            const tSeen& oSeen = pHandler->m_vecSeen[0];
            EXPECT_EQ(oSeen.nClass, 1);
            // The code is sent as tUInt32 but read back as a signed value, hence the cast.
            EXPECT_EQ(oSeen.nCode, static_cast<tInt32>(oCase.nCode));
            EXPECT_EQ(oSeen.strFileName, oCase.strFileName);
            EXPECT_EQ(oSeen.strRecorderName, "session.graph.recorder");
            EXPECT_EQ(oSeen.pObject, oCase.bObject ? pFile.Get() : nullptr);
        }
    }
    // pFile still holds the object here, so the signals that have come and gone must not have
    // released more than they took.
    EXPECT_FALSE(bGone);
}

TEST_F(RecordingSignal, ACancellationOfCode1StopsOnlyThatSignal)
{
    // Only the first handler cancels, and only code 1. Its entry "first:1" is written before the
    // action runs, while "second:1" never appears; 100 and 2 reach both, which makes five entries
    // instead of six.
    m_oFirst.m_fnAction = [](const object_ptr<bat::IRecordingSignal>& pSignal)
    { return pSignal->GetCode() == 1 ? tResult(ERR_CANCELED) : tResult(ERR_NOERROR); };
    for (const tUInt32 nCode : {1u, 100u, 2u})
    {
        SendRecordingSignal(nCode, "/data/rec.vexodat", "recorder", object_ptr<IObject>());
    }
    EXPECT_EQ(m_vecJournal,
              (tEntries{"first:1", "first:100", "second:100", "first:2", "second:2"}));
}

TEST_F(RecordingSignal, WithoutAKernelNothingIsSent)
{
    struct tCase
    {
        const char* strTitle;
        std::function<void()> fnSend;
    };
    // Each lambda changes the runtime through a local object for the length of one send. The last
    // send of the test needs the fixture's runtime back in place once the lambda has returned.
    const tCase aCases[] = {
        {"a runtime without a kernel",
         []
         {
             vexo_streaming_test::cFakeRuntime oEmpty;
             SendRecordingSignal(1, "/data/rec.vexodat", "recorder", object_ptr<IObject>());
         }},
        {"no runtime",
         []
         {
             cNoRuntime oNone;
             SendRecordingSignal(2, "/data/rec.vexodat", "recorder", object_ptr<IObject>());
         }},
    };
    for (const tCase& oCase : aCases)
    {
        SCOPED_TRACE(oCase.strTitle);
        oCase.fnSend();
        // The journal is never cleared in this test, so it must still be empty after each case.
        // The send itself has to return normally without a kernel.
        EXPECT_EQ(m_vecJournal, tEntries{});
    }
    // The kernel that the runtime offers still gets the next one.
    SendRecordingSignal(3, "/data/rec.vexodat", "recorder", object_ptr<IObject>());
    EXPECT_EQ(m_vecJournal, (tEntries{"first:3", "second:3"}));
}

TEST_F(RecordingSignal, GetObjectResetsTheCallersPointer)
{
    bool bGone = false;
    const object_ptr<IObject> pFile = make_object_ptr<cProbeObject>(bGone);
    std::vector<const IObject*> vecObjects;
    m_oFirst.m_fnAction = [&](const object_ptr<bat::IRecordingSignal>& pSignal)
    {
        bool bOtherGone = false;
        // The pointer passed in already holds another probe and is its only owner, so bOtherGone
        // turns true only if GetObject drops the old object. The handler's own read starts from an
        // empty pointer and could not show this.
        object_ptr<IObject> pObject = make_object_ptr<cProbeObject>(bOtherGone);
        EXPECT_EQ(pSignal->GetObject(pObject), ERR_NOERROR);
        EXPECT_TRUE(bOtherGone);
        vecObjects.push_back(pObject.Get());
        return tResult(ERR_NOERROR);
    };
    SendRecordingSignal(100, "/data/rec.vexodat", "recorder", pFile);
    SendRecordingSignal(2, "/data/rec.vexodat", "recorder", object_ptr<IObject>());
    SendRecordingSignal(3, "/data/rec.vexodat", "recorder", object_ptr<IObject>());
    // For codes 2 and 3 the caller's pointer must end as null. Had GetObject left it alone when
    // there is no object, the address of the other probe would stand here.
    EXPECT_EQ(vecObjects, (std::vector<const IObject*>{pFile.Get(), nullptr, nullptr}));
}

TEST_F(RecordingSignal, AHandlerOfTheOlderInterfaceReadsCodeObjectAndFileName)
{
    bool bGone = false;
    const object_ptr<IObject> pFile = make_object_ptr<cProbeObject>(bGone);
    std::vector<tSeen> vecSeen;
    m_oSecond.m_fnAction = [&](const object_ptr<bat::IRecordingSignal>& pNewer)
    {
        // The newer pointer is first turned back into IKernel::ISignal, the type in which the
        // kernel hands out signals. The cast then starts where a handler that knows only the older
        // interface would start.
        const object_ptr<ant::IRecordingSignal> pSignal =
            dava_object_ptr_cast<ant::IRecordingSignal>(object_ptr<IKernel::ISignal>(pNewer));
        EXPECT_TRUE(pSignal);
        // The lambda returns a tResult, so ASSERT_TRUE, which returns without a value, can't be
        // used; the plain check guards the calls below instead.
        if (pSignal)
        {
            tSeen oSeen;
            oSeen.nCode = pSignal->GetCode();
            EXPECT_EQ(pSignal->GetFileName(vexo_string<std::string>(&oSeen.strFileName)),
                      ERR_NOERROR);
            object_ptr<IObject> pObject;
            EXPECT_EQ(pSignal->GetObject(pObject), ERR_NOERROR);
            oSeen.pObject = pObject.Get();
            vecSeen.push_back(oSeen);
        }
        return tResult(ERR_NOERROR);
    };
    SendRecordingSignal(1, "/data/rec.vexodat", "recorder", pFile);
    // Stops the test before the indexing below if the action did not run exactly once.
    ASSERT_EQ(vecSeen.size(), 1u);
    EXPECT_EQ(vecSeen[0].nCode, 1);
    EXPECT_EQ(vecSeen[0].strFileName, "/data/rec.vexodat");
    EXPECT_EQ(vecSeen[0].pObject, pFile.Get());
}

TEST_F(RecordingSignal, AHeldSignalKeepsTheFileAlive)
{
    bool bGone = false;
    object_ptr<IObject> pFile = make_object_ptr<cProbeObject>(bGone);
    object_ptr<bat::IRecordingSignal> pKept;
    m_oFirst.m_fnAction = [&](const object_ptr<bat::IRecordingSignal>& pSignal)
    {
        // Takes a reference beyond the end of the handler, so the signal outlives the send.
        pKept = pSignal;
        return tResult(ERR_NOERROR);
    };
    SendRecordingSignal(100, "/data/rec.vexodat", "recorder", pFile);
    // After this only the kept signal still refers to the object. bGone staying false shows that
    // the signal owns a reference, and its turning true after pKept.Reset() shows that nobody else
    // does.
    pFile.Reset();
    EXPECT_FALSE(bGone);
    ASSERT_TRUE(pKept);
    EXPECT_EQ(pKept->GetCode(), 100);
    pKept.Reset();
    EXPECT_TRUE(bGone);
}

TEST_F(RecordingSignal, AHandlerOfItsRecorderAddsAnExtensionOnCode100)
{
    vexo_recorder_test::cTempDir oDir;
    const std::string strPath = oDir / "rec.vexodat";
    {
        vexo_file::Writer oWriter(strPath, std::chrono::nanoseconds(0),
                                  vexo_file::StreamTypeSerializers(), vexo_file::Writer::vexo_4, 0,
                                  0, 0, 2);
        m_oFirst.m_fnAction = [](const object_ptr<bat::IRecordingSignal>& pSignal)
        {
            std::string strRecorder;
            pSignal->GetRecorderName(vexo_string<std::string>(&strRecorder));
            // Both code and recorder must match. Of the four sends below, other/1, other/100,
            // mine/1 and mine/100, only the last one writes, so the extension is created once.
            if (pSignal->GetCode() != 100 || strRecorder != "session.graph.mine")
            {
                return tResult(ERR_NOERROR);
            }
            object_ptr<IObject> pObject;
            EXPECT_EQ(pSignal->GetObject(pObject), ERR_NOERROR);
            // The signal carries a plain IObject; the handler must ask it for the recording file
            // interface before it can write.
            const object_ptr<bat::IRecordingFile> pFile =
                dava_object_ptr_cast<bat::IRecordingFile>(pObject);
            EXPECT_TRUE(pFile);
            // A local pointer, so the stream is released when the handler returns. The "after"
            // extension further down needs that.
            object_ptr<IOutputStream> pStream;
            EXPECT_EQ(pFile->GetExtensionStream("attached", 4, 5, 6, pStream), ERR_NOERROR);
            const std::string strText = "written by the handler";
            EXPECT_EQ(pStream->Write(strText.data(), strText.size(), nullptr), ERR_NOERROR);
            return tResult(ERR_NOERROR);
        };
        const object_ptr<IObject> pFile = make_object_ptr<cWriterFile>(oWriter);
        for (const char* strRecorder : {"session.graph.other", "session.graph.mine"})
        {
            for (const tUInt32 nCode : {1u, 100u})
            {
                SendRecordingSignal(nCode, strPath.c_str(), strRecorder, pFile);
            }
        }
        // The handler released its stream: the file can go on.
        EXPECT_TRUE(
            make_object_ptr<cExtensionStream>(oWriter.getExtensionStream("after", 0, 0, 0)));
        oWriter.finish();
    }
    const std::vector<vexo_recorder_test::tReadExtension> vecExtensions =
        vexo_recorder_test::ReadExtensions(strPath);
    std::vector<std::string> vecNames;
    for (const vexo_recorder_test::tReadExtension& oExtension : vecExtensions)
    {
        // Any other extension in the file is skipped, so the comparison covers just these two and
        // their order.
        if (oExtension.strName == "attached" || oExtension.strName == "after")
        {
            vecNames.push_back(oExtension.strName);
        }
    }
    EXPECT_EQ(vecNames, (std::vector<std::string>{"attached", "after"}));
    const vexo_recorder_test::tReadExtension* pAttached =
        vexo_recorder_test::FindExtension(vecExtensions, "attached");
    // FindExtension's result is checked before the lines below dereference it.
    ASSERT_TRUE(pAttached != nullptr);
    EXPECT_EQ(pAttached->strData, "written by the handler");
    EXPECT_EQ(pAttached->nUserValue1, 4u);
    EXPECT_EQ(pAttached->nUserValue3, 6u);
}

// Tests the signal object directly, without the fixture: no kernel or handler takes part.
TEST(RecordingSignalObject, AnswersTheSignalIdentifiersOnly)
{
    const object_ptr<cRecordingSignal> pSignal = make_object_ptr<cRecordingSignal>(
        2, "/data/rec.vexodat", "recorder", object_ptr<IObject>());
    for (const char* strIID :
         {"recording_signal.bat.system.vexo.iid", "recording_signal.ant.system.vexo.iid",
          "signal.ant.kernel.services.vexo.iid", "object.ant.dava.vexo.iid"})
    {
        // Starts as null in each round, so a non-null value afterwards was set by this very call.
        const tVoid* pInterface = nullptr;
        // The inner cast picks one interface of the object, the outer one goes up to its IObject,
        // so GetInterface is called as a holder of a plain IObject would call it.
        EXPECT_EQ(static_cast<const IObject&>(static_cast<const bat::IRecordingSignal&>(*pSignal))
                      .GetInterface(strIID, pInterface),
                  ERR_NOERROR)
            << strIID;
        EXPECT_NE(pInterface, nullptr);
    }
    const tVoid* pInterface = nullptr;
    // The file interface belongs to the object that a signal may carry, not to the signal, so
    // asking for it must fail.
    EXPECT_EQ(static_cast<const IObject&>(static_cast<const bat::IRecordingSignal&>(*pSignal))
                  .GetInterface("recording_file.bat.system.vexo.iid", pInterface),
              ERR_NO_INTERFACE);
    EXPECT_EQ(pSignal->GetClass(), 1);
    EXPECT_EQ(pSignal->GetCode(), 2);
}

} // namespace
