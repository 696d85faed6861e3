// A runtime for tests of plug-in code linked into the test program: while it
// lives it is the program's _runtime, so that code asking the runtime (for
// objects, classes, error handlers) finds it.
//
//     vexo::dava::testing::cInstalledRuntime oRuntime;
//     oRuntime.AddObject(pService, "memory");
//     oRuntime.Runtime().ChangeRunLevel(2);
#ifndef VEXO_DAVA_TESTING_INSTALLED_RUNTIME_H
#define VEXO_DAVA_TESTING_INSTALLED_RUNTIME_H

#include <vexo_dava/interfaces/object_intf.h>
#include <vexo_dava/object_ptr_intf.h>
#include <vexo_dava/plugin_entry.h>
#include <vexo_dava/runtime.h>
#include <vexo_util/core/result.h>
#include <vexo_util/core/types.h>

#include <memory>

namespace vexo
{
namespace dava
{
namespace testing
{

class cInstalledRuntime
{
public:
    typedef ::vexo::dava::ant::detail::runtime<5> tRuntime;

    cInstalledRuntime() : m_pRuntime(new tRuntime()), m_pPrevious(_runtime)
    {
        _runtime = m_pRuntime.get();
    }

    /// The former runtime is the program's again.
    ~cInstalledRuntime() { _runtime = m_pPrevious; }

    cInstalledRuntime(const cInstalledRuntime&) = delete;
    cInstalledRuntime& operator=(const cInstalledRuntime&) = delete;

    tRuntime& Runtime() { return *m_pRuntime; }

    /// Registers @p pObject under @p strName for @p nRunLevel.
    tResult AddObject(const ::vexo::dava::ant::iobject_ptr<::vexo::dava::ant::IObject>& pObject, const tChar* strName,
                      tInt8 nRunLevel = 0)
    {
        return m_pRuntime->RegisterObject(pObject, strName, nRunLevel, 0);
    }

private:
    std::unique_ptr<tRuntime> m_pRuntime;
    ::vexo::dava::ant::IRuntime* m_pPrevious;
};

} // namespace testing
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_TESTING_INSTALLED_RUNTIME_H
