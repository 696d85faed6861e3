// The runtime's sample class for the system status tests, which can be told
// to refuse its creation or its write lock:
//
//     cSampleScript::Refuse(cSampleScript::Lock);   // every WriteLock fails
//     cSampleScript::Refuse(cSampleScript::None);   // samples as usual
//
// Registering its factory also keeps the sample allocation asking the
// runtime: a runtime that answered "no such class" once is never asked
// again by the process.
#ifndef VEXOSYSTEMSTATUS_TEST_SUPPORT_SCRIPTED_SAMPLE_H
#define VEXOSYSTEMSTATUS_TEST_SUPPORT_SCRIPTED_SAMPLE_H

#include <vexostreaming3/sample.h>

#include <vexo_dava/class_factory.h>
#include <vexo_dava/interfaces/class_factory_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_util/core/result.h>

#include <atomic>
#include <cstddef>

namespace vexo_system_status_test
{

class cSampleScript
{
public:
    enum eRefusal
    {
        None,
        Creation,
        Lock
    };
    static void Refuse(eRefusal eWhat) { Current().store(eWhat); }
    static eRefusal Refused() { return Current().load(); }

private:
    static std::atomic<eRefusal>& Current()
    {
        static std::atomic<eRefusal> s_eRefusal{None};
        return s_eRefusal;
    }
};

class cScriptedSample : public vexo::streaming::ant::cSample
{
public:
    VEXO_DAVA_CLASS_INFO(cScriptedSample, "sample.streaming.vexo.cid", "Scripted Sample");

    cScriptedSample()
    {
        if (cSampleScript::Refused() == cSampleScript::Creation)
        {
            throw tResult(ERR_MEMORY, "no sample in this test", __LINE__, __FILE__,
                          "cScriptedSample");
        }
    }

    tResult
    WriteLock(vexo::dava::ant::iobject_ptr_locked<vexo::streaming::ant::ISampleBuffer>& pBuffer,
              std::size_t szSize) override
    {
        if (cSampleScript::Refused() == cSampleScript::Lock)
        {
            return tResult(ERR_MEMORY, "no buffer in this test", __LINE__, __FILE__, "WriteLock");
        }
        return cSample::WriteLock(pBuffer, szSize);
    }
};

inline vexo::dava::ant::object_ptr<const vexo::dava::ant::IClassFactory> scripted_sample_factory()
{
    return vexo::dava::ant::object_ptr<const vexo::dava::ant::IClassFactory>(
        vexo::dava::ant::make_object_ptr<vexo::dava::ant::class_factory<cScriptedSample>>());
}

} // namespace vexo_system_status_test

#endif // VEXOSYSTEMSTATUS_TEST_SUPPORT_SCRIPTED_SAMPLE_H
