// A service that writes every call it receives into a journal, for the
// run-level tests and their test plug-in. Journal entries:
//   "<name>.init", "<name>.shutdown"         SetState(Initialized / Deinitialized)
//   "<name>.e<event>(<p1>,<p2>[,<data>])"    ServiceEvent
#ifndef VEXO_DAVA_TEST_RUNLEVEL_TEST_SERVICE_H
#define VEXO_DAVA_TEST_RUNLEVEL_TEST_SERVICE_H

#include <vexo_dava/class_info.h>
#include <vexo_dava/dava_version.h>
#include <vexo_dava/interfaces/service_intf.h>
#include <vexo_dava/object.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <cstdio>
#include <string>

namespace runlevel_test
{

/// Where services and hooks write; crosses plug-in borders by virtual call.
class IJournal
{
public:
    // The text is valid only during the call, since the service passes a pointer into a temporary
    // string. An implementation that keeps entries has to copy them.
    virtual tVoid Add(const tChar* i_strEntry) = 0;

protected:
    // Protected and not virtual: a journal cannot be deleted through this interface, so its users
    // never own it.
    ~IJournal() = default;
};

/// How a test steers a journalled service.
class IJournalled : public vexo::dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IJournalled, "journalled.ant.runlevel_test.vexo.iid");

    // Call this before the service is registered. The journal is kept as a plain pointer and must
    // outlive the service; the name must not be null.
    virtual tVoid Setup(IJournal* i_pJournal, const tChar* i_strName) = 0;
    /// Codes (0: success) that the next initialisations and shutdowns give.
    virtual tVoid SetFailures(tInt32 i_nInitCode, tInt32 i_nShutdownCode) = 0;

protected:
    ~IJournalled() = default;
};

// Calls to SetState and ServiceEvent go through Write, with the name from Setup as prefix. That
// name is separate from the OID, so entries do not change when SetOID is called.
class cJournalledService
    : public vexo::dava::catwo::object<vexo::dava::ant::IService, IJournalled>
{
public:
    VEXO_DAVA_CLASS_INFO(cJournalledService,
                         "journalled_service.runlevel_test.vexo.cid",
                         "Journalled Service");

    tVoid Setup(IJournal* i_pJournal, const tChar* i_strName) override
    {
        m_pJournal = i_pJournal;
        m_strName = i_strName;
    }

    // The codes stay in force until they are set again, so each further call in that direction
    // fails too.
    tVoid SetFailures(tInt32 i_nInitCode, tInt32 i_nShutdownCode) override
    {
        m_nInitCode = i_nInitCode;
        m_nShutdownCode = i_nShutdownCode;
    }

    tVoid SetOID(const tChar* i_strOID) override
    {
        // Null is stored as an empty string, so GetOID never returns null.
        m_strOID = i_strOID != nullptr ? i_strOID : "";
    }
    const tChar* GetOID() const override
    {
        return m_strOID.c_str();
    }
    const tChar* GetCID() const override
    {
        return class_info<>::CID();
    }
    const tChar* GetCLabel() const override
    {
        return class_info<>::CLabel();
    }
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

    tServiceState GetState() const override
    {
        return m_eState;
    }

    // Each state other than Initialized counts as a shutdown. The entry is written before the code
    // is looked at, so a refused call is in the journal too.
    tResult SetState(tServiceState i_eState) override
    {
        const tBool bInit = i_eState == Initialized;
        Write(m_strName + (bInit ? ".init" : ".shutdown"));
        const tInt32 nCode = bInit ? m_nInitCode : m_nShutdownCode;
        if (nCode != 0)
        {
            // Returns before m_eState is assigned, so a service that refuses keeps its former
            // state.
            return tResult(nCode, bInit ? "init refused" : "shutdown refused", 1,
                           "runlevel_test_service.h", "SetState");
        }
        m_eState = i_eState;
        return ERR_NOERROR;
    }

    // Event 1 with parameters 0 and 0 and data "S1" gives "S1.e1(0,0,S1)"; event 5 without data
    // gives "S1.e5(1,1)". The event itself is never refused.
    tResult ServiceEvent(tInt32 i_nEventId,
                         tUInt32 i_ui32Param1,
                         tUInt32 i_ui32Param2,
                         tVoid* i_pvData,
                         tInt32 i_szData) override
    {
        // snprintf, not std::to_string: the latter would pin the test
        // plug-in in memory (a unique symbol of the standard library).
        tChar strNumbers[64];
        // The closing bracket is left off because data and size may follow. With 32-bit numbers
        // the longest text takes 36 characters including the terminator, so 64 are enough.
        std::snprintf(strNumbers, sizeof(strNumbers), ".e%d(%u,%u", static_cast<int>(i_nEventId),
                      static_cast<unsigned>(i_ui32Param1), static_cast<unsigned>(i_ui32Param2));
        std::string strEntry = m_strName + strNumbers;
        if (i_pvData != nullptr)
        {
            // Data is read as a null-terminated string, so an event that carries anything else
            // must not reach this service.
            strEntry += std::string(",") + static_cast<const tChar*>(i_pvData);
        }
        // Makes a size other than 0 visible, so that it breaks an exact comparison with entries
        // such as "S1.e2(0,0,S1)".
        if (i_szData != 0)
        {
            strEntry += ",size";
        }
        Write(strEntry + ")");
        return ERR_NOERROR;
    }

private:
    tVoid Write(const std::string& i_strEntry)
    {
        // Without a journal from Setup the service works as usual but records nothing.
        if (m_pJournal != nullptr)
        {
            m_pJournal->Add(i_strEntry.c_str());
        }
    }

    IJournal* m_pJournal = nullptr;
    std::string m_strName;
    std::string m_strOID;
    tInt32 m_nInitCode = 0;
    tInt32 m_nShutdownCode = 0;
    tServiceState m_eState = Deinitialized;
};

} // namespace runlevel_test

#endif // VEXO_DAVA_TEST_RUNLEVEL_TEST_SERVICE_H
