// A real component runtime for tests, installed as the process-wide
// _runtime while it lives (the previous one comes back afterwards). Tests
// register their stand-ins (a reference clock, services) under the names
// the code under test asks for:
//
//     vexo_streaming_test::cFakeRuntime oRuntime;
//     oRuntime.AddObject(pClock, "reference_clock.service.vexo.cid");
#ifndef VEXOSTREAMING3_TEST_SUPPORT_FAKE_RUNTIME_H
#define VEXOSTREAMING3_TEST_SUPPORT_FAKE_RUNTIME_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_dava/runtime.h>
#include <vexo_util/core/result.h>

#include <memory>

namespace vexo_streaming_test
{

class cFakeRuntime
{
public:
    typedef vexo::dava::ant::detail::runtime<5> tRuntime;

    cFakeRuntime() : m_pRuntime(new tRuntime()), m_pPrevious(_runtime) { _runtime = m_pRuntime.get(); }

    ~cFakeRuntime() { _runtime = m_pPrevious; }

    cFakeRuntime(const cFakeRuntime&) = delete;
    cFakeRuntime& operator=(const cFakeRuntime&) = delete;

    tRuntime& Runtime() { return *m_pRuntime; }

    /// Registers @p i_pObject under @p i_strName at run level 0.
    tResult AddObject(const vexo::dava::ant::iobject_ptr<vexo::dava::ant::IObject>& i_pObject,
                      const char* i_strName)
    {
        return m_pRuntime->RegisterObject(i_pObject, i_strName, 0, 0);
    }

private:
    std::unique_ptr<tRuntime> m_pRuntime;
    vexo::dava::ant::IRuntime* m_pPrevious;
};

} // namespace vexo_streaming_test

#endif // VEXOSTREAMING3_TEST_SUPPORT_FAKE_RUNTIME_H
