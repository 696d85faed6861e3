// The binding client's server object: once bound, GetServerObject answers
// from its cache; the baseline asks the binding proxy each time, which is
// what a client without cache would do. Both hand out one counted pointer
// per call.
#include <vexostreaming3/binding_client.h>
#include <vexostreaming3/binding_server.h>
#include <vexostreaming3/binding_type.h>
#include <vexostreaming3/interface_binding_proxy.h>

#include <vexo_dava/object.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>

#include <benchmark/benchmark.h>

namespace
{

using vexo::dava::ant::IObject;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_ptr;
namespace ant = vexo::streaming::ant;

class cServed : public vexo::dava::catwo::object<>
{
};

struct tBound
{
    tBound()
    {
        m_pServer->Bind(m_pProxy);
        m_pClient->Bind(m_pProxy);
    }
    ~tBound()
    {
        m_pClient->Unbind();
        m_pServer->Unbind();
    }

    object_ptr<const ant::IBindingType> m_pType =
        make_object_ptr<ant::cBindingType>("service.bench.vexo.iid", "");
    object_ptr<ant::IBindingProxy> m_pProxy = make_object_ptr<ant::cDefaultBindingProxy>("proxy");
    object_ptr<ant::cBindingServer> m_pServer = make_object_ptr<ant::cBindingServer>(
        "server", m_pType, object_ptr<IObject>(make_object_ptr<cServed>()));
    object_ptr<ant::cBindingClient> m_pClient = make_object_ptr<ant::cBindingClient>("client", m_pType);
};

void BM_ClientCachedServerObject(benchmark::State& oState)
{
    tBound oBound;
    for (auto _ : oState)
    {
        object_ptr<IObject> pServer;
        oBound.m_pClient->GetServerObject(pServer);
        benchmark::DoNotOptimize(pServer.Get());
    }
}
BENCHMARK(BM_ClientCachedServerObject);

void BM_ProxyServerObject(benchmark::State& oState)
{
    tBound oBound;
    for (auto _ : oState)
    {
        object_ptr<IObject> pServer;
        oBound.m_pProxy->GetServerObject(pServer);
        benchmark::DoNotOptimize(pServer.Get());
    }
}
BENCHMARK(BM_ProxyServerObject);

} // namespace

BENCHMARK_MAIN();
