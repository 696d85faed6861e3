// One answer text for every call of a set of clients: the JSON-RPC
// response checks, the stubs' type checks and the clients' conversions
// (texts, numbers narrowed, decimal 64-bit texts, booleans, doubles, result
// objects) must never crash, throw or hand out a null text.
#include <vexoremotesdk/remote_clients.h>
#include <vexoremotesdk/remote_system.h>
#include <vexoremotesdk_testing/recording_connector.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{

using namespace vexo::remote;

// The out-pointer starts empty and the creation call's result is dropped, so a failure shows only
// as an empty pointer, which the caller tests.
template <typename I>
ant::rpc_object_client_ptr<I> make(const char* strObject)
{
    ant::rpc_object_client_ptr<I> pClient;
    ant::cJsonRPCClientObjectFactory::CreateClient(pClient, I::RPCIID(), "test://fuzz:1",
                                                   strObject);
    return pClient;
}

void check(const tChar* strText)
{
    // A trap ends the process at once, so the fuzzer records the input as a crash.
    if (strText == nullptr)
    {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    // Comes before the first client is made, because a connector is picked by its URL's scheme
    // when it is constructed.
    test::cRecordingWire& oWire = test::cRecordingWire::Install();
    // The length is passed along, so zero bytes inside the input stay in the answer.
    oWire.AnswerText(std::string(reinterpret_cast<const char*>(pData), nSize));

    // Static, so the clients are made in the first run only and serve every later input.
    static auto pSystem = make<hollow::ISystem>("system");
    static auto pSession = make<hollow::ISession>("session");
    static auto pFiles = make<devil::IFileSystem>("filesystem");
    static auto pClock = make<ant::IClock>("clock");
    static auto pLogging = make<ant::ILogging>("logging");
    static auto pPlayer = make<elasto::IPlayer>("player");
    static auto pRecorder = make<bat::IRecorder>("recorder");
    if (!pSystem || !pSession || !pFiles || !pClock || !pLogging || !pPlayer || !pRecorder)
    {
        __builtin_trap();
    }

    check(pSystem->GetObjects());
    (void)pSystem->GetRunlevel();
    (void)pSystem->GetProcessID();
    (void)pSystem->SetRunlevel(3);
    (void)pSystem->CreateEventBuffer("a", "b", "c");
    // 0x80000000 is one more than a 32-bit int holds, while the stub's nFlags is an int. The
    // largest tSize, UINT64_MAX and INT64_MIN below press on the other number conversions in the
    // same way.
    check(pSession->GetObjectProperties("o", 0x80000000u));
    (void)pSession->SetProperty("o", "p", "v");
    (void)pFiles->Exists("/");
    check(pFiles->ReadFile("f"));
    (void)pClock->GetTime();
    check(pClock->GetClocks());
    (void)pLogging->CreateLogBuffer(-1);
    (void)pLogging->ReleaseLogBuffer(static_cast<tSize>(-1));
    (void)pPlayer->GetChunkCount();
    (void)pPlayer->GetState();
    (void)pPlayer->GetLoopMode();
    (void)pPlayer->GetPlaybackSpeed();
    check(pPlayer->GetMarkers());
    (void)pPlayer->Step(UINT64_MAX, elasto::IPlayer::tStepDirection::Backward,
                        elasto::IPlayer::tStepItems::Any, false);
    (void)pRecorder->GetFirstTime();
    (void)pRecorder->GetCurrentState();
    check(pRecorder->GetCurrentFileName());
    (void)pRecorder->AddMarker(INT64_MIN, "m");

    // Unlike the static clients, this one is built anew for each input, so its constructor runs
    // every time too.
    ant::cVEXORemoteSystem oRemote("test://fuzz:1");
    ant::rpc_object_client_ptr<hollow::ISession> pFound;
    (void)oRemote.GetObjectClient("session", pFound);
    (void)oRemote.FindObjectsByRPCIID("session.hollow.remote.vexo");
    (void)oRemote.Ping();
    return 0;
}
