// Stand-ins of the remote session object's tests: a session that answers
// fixed texts and refuses changes as a session with built graphs does,
// recording what it was asked; a configured graph object and a configured
// runtime object with an object id; a capture of the log.
#ifndef VEXOCORE_TEST_REMOTE_SESSION_TEST_SUPPORT_H
#define VEXOCORE_TEST_REMOTE_SESSION_TEST_SUPPORT_H

#include <vexosystemsdk/session_intf.h>

#include <vexostreaming3/samplestream.h>
#include <vexostreaming3/streaming_graph_intf.h>

#include <vexobase/configuration.h>
#include <vexobase/property_variable.h>

#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_util/std/log.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vexo_core_test
{

/// The texts of a session with built graphs, as it refuses changes.
constexpr const char* s_strGraphFileRefusal =
    "You cannot change the graph file while a graph is currently created. (change it below "
    "RL_StreamingGraph)";
constexpr const char* s_strFilterGraphRefusal =
    "You cannot change the active filter graph while filtergraph is created.";
constexpr const char* s_strStreamingGraphRefusal =
    "You cannot change the active streaming graph while streaminggraph is created.";

/// A session of fixed names over an optional streaming graph; every change
/// is recorded and refused with the texts above.
class cFixedSession : public vexo::dava::catwo::object<vexo::services::ant::ISession>
{
public:
    // With the default empty pointer the session still answers its names and files, but
    // GetCurrentStreamingGraph fails with ERR_POINTER, which gives a test the case of a session
    // without a graph.
    explicit cFixedSession(
        vexo::dava::ant::object_ptr<vexo::streaming::ant::IStreamingGraph> pGraph = {})
        : m_pGraph(std::move(pGraph))
    {
    }

    // Neither this setter nor SetSystemFile goes through Record, so attempts at them leave no
    // entry in Calls().
    tResult SetSessionName(const tChar*) override { return ERR_NOT_IMPL; }
    tResult GetSessionName(vexo::base::ant::IString&& strName) override
    {
        return strName.Set("fixed");
    }
    tResult SetSystemFile(const tChar*, const tChar*) override { return ERR_NOT_IMPL; }
    tResult GetSystemFile(vexo::base::ant::IString&& strFile) const override
    {
        return strFile.Set("/s/fixed.vexosystem");
    }
    // Fails where the other file getters answer, so a caller also meets a session that has no file
    // of this kind.
    tResult GetSystemPropertiesFile(vexo::base::ant::IString&&) const override
    {
        return ERR_NOT_FOUND;
    }
    // Both texts must be non-null, since they are joined into a std::string. SetGraphFile("a",
    // "b") is recorded as "SetGraphFile a b"; the parts are joined by single spaces without
    // quoting, so a path with a space in it cannot be split off again.
    tResult SetGraphFile(const tChar* strGraphFile, const tChar* strPropertiesFile) override
    {
        Record("SetGraphFile " + std::string(strGraphFile) + " " + strPropertiesFile);
        // The attempt is recorded before the refusal is returned, so Calls() shows it although
        // nothing changed. The three refusals carry different line numbers (11, 12, 13) and
        // function names, so a result that has travelled through other code can still be traced to
        // its setter.
        return tResult(ERR_INVALID_STATE, s_strGraphFileRefusal, 11, "session.cpp", "SetGraphFile");
    }
    tResult GetGraphFile(vexo::base::ant::IString&& strFile) const override
    {
        return strFile.Set("/s/fixed.vexograph");
    }
    tResult GetGraphPropertiesFile(vexo::base::ant::IString&& strFile) const override
    {
        return strFile.Set("/s/fixed.vexoproperties");
    }
    tResult GetCurrentFilterGraph(
        vexo::dava::ant::iobject_ptr<vexo::streaming::ant::IFilterGraph>&) const override
    {
        return ERR_POINTER;
    }
    tResult GetCurrentStreamingGraph(
        vexo::dava::ant::iobject_ptr<vexo::streaming::ant::IStreamingGraph>& pGraph) const override
    {
        // An empty m_pGraph leaves the caller's pointer untouched. ERR_POINTER is wrapped in
        // tResult so that both branches of the conditional have one type.
        return m_pGraph ? pGraph.Reset(m_pGraph) : tResult(ERR_POINTER);
    }
    tResult SetActiveFilterGraph(const tChar* strName) override
    {
        // Builds the entry from the method name, one space and the argument: "filters" gives
        // "SetActiveFilterGraph filters". A null name is not allowed here.
        Record("SetActiveFilterGraph " + std::string(strName));
        return tResult(ERR_INVALID_STATE, s_strFilterGraphRefusal, 12, "session.cpp",
                       "SetActiveFilterGraph");
    }
    tResult GetActiveFilterGraph(vexo::base::ant::IString&& strName) const override
    {
        return strName.Set("filters");
    }
    tResult SetActiveStreamingGraph(const tChar* strName) override
    {
        Record("SetActiveStreamingGraph " + std::string(strName));
        return tResult(ERR_INVALID_STATE, s_strStreamingGraphRefusal, 13, "session.cpp",
                       "SetActiveStreamingGraph");
    }
    tResult GetActiveStreamingGraph(vexo::base::ant::IString&& strName) const override
    {
        return strName.Set("streams");
    }

    // Returns a copy made under the lock, so a test can walk through it while another thread is
    // still calling setters. Entries stand in the order in which Record took the lock.
    std::vector<std::string> Calls() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecCalls;
    }

private:
    // The setters build their text before they get here, so the lock covers just the append.
    void Record(std::string strCall)
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        m_vecCalls.push_back(std::move(strCall));
    }

    vexo::dava::ant::object_ptr<vexo::streaming::ant::IStreamingGraph> m_pGraph;
    // Mutable because Calls() is const and still has to lock.
    mutable std::mutex m_oMutex;
    std::vector<std::string> m_vecCalls;
};

/// "rate" (tInt32, 10) and "limits/max" (tInt32, 5).
template <typename Base>
class configured : public Base
{
public:
    // The member initialisers have run before this body, so the variables already hold 10 and 5
    // when they are registered. The explicit "this->" is needed because RegisterPropertyVariable
    // comes from a base that depends on the template parameter.
    configured()
    {
        this->RegisterPropertyVariable("rate", m_nRate);
        this->RegisterPropertyVariable("limits/max", m_nMax);
    }

    vexo::base::giant::property_variable<tInt32> m_nRate = 10;
    vexo::base::giant::property_variable<tInt32> m_nMax = 5;
};

/// A sample stream with the two properties.
typedef configured<vexo::dava::catwo::object<
    vexo::streaming::flash::cSampleStream,
    vexo::base::ant::configuration<vexo::base::ant::IConfiguration>>>
    cConfiguredGraphObject;

/// A runtime object with an object id and the two properties.
class cConfiguredService
    : public configured<vexo::dava::catwo::object<
          vexo::dava::ant::IObjectInfo, vexo::base::ant::configuration<vexo::base::ant::IConfiguration>>>
{
public:
    explicit cConfiguredService(std::string strOID) : m_strOID(std::move(strOID)) {}

    const tChar* GetCID() const override { return ""; }
    const tChar* GetCLabel() const override { return ""; }
    vexo::dava::ant::iterator_adapter<const vexo::dava::ant::tDependencyDescription,
                                      vexo::dava::ant::pointer_iterator>
    GetCDependencies() const override
    {
        return {};
    }
    vexo::dava::ant::iterator_adapter<const vexo::dava::ant::tNamedVersion,
                                      vexo::dava::ant::pointer_iterator>
    GetCVersions() const override
    {
        return {};
    }
    // Copies the text into the member, so the caller's buffer may go away afterwards; null is not
    // allowed.
    tVoid SetOID(const tChar* strOID) override { m_strOID = strOID; }
    // The pointer refers to the member's own buffer: it is valid until the next SetOID or the end
    // of the object.
    const tChar* GetOID() const override { return m_strOID.c_str(); }

private:
    std::string m_strOID;
};

/// The log entries made while it lives, as (level, message).
class cLogEntries
{
public:
    // The current logger is fetched in the initialiser list, before the body replaces it; fetched
    // later, it would be this object's own lambda and the destructor could not put the old one
    // back.
    cLogEntries() : m_oPrevious(vexo_util::log::get_logger())
    {
        // The lambda takes the place of the previous logger and does not forward to it, so entries
        // made meanwhile end up here alone. It may run on whichever thread logs, hence the lock.
        vexo_util::log::set_logger(
            [this](const vexo_util::log::tLogEntry& sEntry)
            {
                std::lock_guard<std::mutex> oLock(m_oMutex);
                // A null message is stored as an empty text, because a std::string must not be
                // built from a null pointer.
                m_vecEntries.emplace_back(sEntry.nLogLevel,
                                          sEntry.strMessage != nullptr ? sEntry.strMessage : "");
            });
    }
    // Nested captures must end in reverse order. If A is made before B but ends first, B's
    // destructor reinstalls A's lambda, whose captured pointer then refers to a destroyed object.
    ~cLogEntries() { vexo_util::log::set_logger(m_oPrevious); }
    // The installed lambda holds the address of this object, and a copy would restore the previous
    // logger a second time, so copying is ruled out.
    cLogEntries(const cLogEntries&) = delete;
    cLogEntries& operator=(const cLogEntries&) = delete;

    std::vector<std::pair<std::uint8_t, std::string>> Entries() const
    {
        std::lock_guard<std::mutex> oLock(m_oMutex);
        return m_vecEntries;
    }

private:
    vexo_util::log::logger m_oPrevious;
    mutable std::mutex m_oMutex;
    std::vector<std::pair<std::uint8_t, std::string>> m_vecEntries;
};

} // namespace vexo_core_test

#endif // VEXOCORE_TEST_REMOTE_SESSION_TEST_SUPPORT_H
