// Descriptions made by the tests and linked directly onto the components,
// as the plug-in description reference creator links them: each model owns
// its element, and the owner keeps them alive for the test's length.
#ifndef VEXOMODELVALIDATION_TEST_DESCRIPTION_TEST_SUPPORT_H
#define VEXOMODELVALIDATION_TEST_DESCRIPTION_TEST_SUPPORT_H

#include "validator_test_support.h"

#include <vexoxmlbinding/vexoxsdgraph/model/active_runner_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/binding_proxy_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/filter_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/pin_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/runner_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/sample_stream_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/streaming_service_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/activerunner_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/activerunner_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/bindingproxy_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/bindingproxy_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_object_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/graph_object_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/pin_set_description_model_intf.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/plugindescription_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/plugindescription_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/runner_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/runner_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/samplestream_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/samplestream_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/service_description_model.h>
#include <vexoxmlbinding/vexoxsdplugindescription/model/service_description_model_helper.h>
#include <vexoxmlbinding/vexoxsdsystem/model/modelrepository_system_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/plugin_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/service_model.h>
#include <vexoxmlbinding/vexoxsdsystem/model/system_model.h>

#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{

/// Owns every description it makes; the components refer to them weakly.
class cDescriptions
{
public:
    // Like the other makers, returns a new model on every call, even for a name used before;
    // nothing is looked up by name.
    std::shared_ptr<IGraphObjectDescriptionModel> GraphObject(const std::string& strName = "described.cid")
    {
        // Keep() names the model and stores it, so the caller may drop the returned pointer
        // without losing the description.
        return Keep(NewOwned<cGraphObjectDescriptionModel, cGraphObjectDescriptionModelHelper>(), strName);
    }
    std::shared_ptr<IPinDescriptionModel> Pin(const std::string& strName = "pin")
    {
        return Keep(NewOwned<cPinDescriptionModel, cPinDescriptionModelHelper>(), strName);
    }
    std::shared_ptr<IRunnerDescriptionModel> Runner(const std::string& strName = "runner")
    {
        return Keep(NewOwned<cRunnerDescriptionModel, cRunnerDescriptionModelHelper>(), strName);
    }
    std::shared_ptr<IServiceDescriptionModel> Service(const std::string& strName = "service.cid")
    {
        return Keep(NewOwned<cServiceDescriptionModel, cServiceDescriptionModelHelper>(), strName);
    }
    std::shared_ptr<IActiverunnerDescriptionModel> ActiveRunner(const std::string& strName = "active.cid")
    {
        return Keep(NewOwned<cActiverunnerDescriptionModel, cActiverunnerDescriptionModelHelper>(), strName);
    }
    std::shared_ptr<ISamplestreamDescriptionModel> SampleStream(const std::string& strName = "stream.cid")
    {
        return Keep(NewOwned<cSamplestreamDescriptionModel, cSamplestreamDescriptionModelHelper>(), strName);
    }
    std::shared_ptr<IBindingproxyDescriptionModel> BindingProxy(const std::string& strName = "proxy.cid")
    {
        return Keep(NewOwned<cBindingproxyDescriptionModel, cBindingproxyDescriptionModelHelper>(), strName);
    }
    /// A plug-in description named @p strName of the build type @p bDebug.
    std::shared_ptr<IPlugindescriptionModel> Plugin(const std::string& strName, tBool bDebug)
    {
        auto pPlugin = Keep(NewOwned<cPlugindescriptionModel, cPlugindescriptionModelHelper>(), strName);
        // Keep() hands back the pointer it was given, so the build type is set on the model that
        // is already stored.
        pPlugin->SetDebug(bDebug);
        return pPlugin;
    }
    /// A model that stands for a plug-in entry of a system file.
    std::shared_ptr<IBaseModel> Entry(const std::string& strName)
    {
        // The name goes in through the constructor, so this model is stored directly and not
        // through Keep().
        auto pEntry = std::make_shared<cDummyModel>(strName);
        m_vecKept.push_back(pEntry);
        return pEntry;
    }

    /**
     * Links a description to every filter, pin, runner, active runner,
     * sample stream, binding proxy, streaming service and service of the
     * tree of @p oRoot that has none yet.
     */
    tVoid DescribeAll(IModel& oRoot)
    {
        // Describe() has no failure to report, so the callback returns ERR_NOERROR for every model
        // and does not cut the walk short. A second run replaces nothing, because descriptions
        // that are already linked are left alone.
        ant::cModelUtil::TraversModelTree(
            oRoot,
            [this](IModel& oModel) -> tResult
            {
                Describe(oModel);
                return ERR_NOERROR;
            },
            -1);
    }

    // Tries the kinds one after the other and takes the first that matches, so one call links at
    // most one description. A model that fits two of the interfaces is treated as the earlier one,
    // and a model of another kind is left unchanged.
    tVoid Describe(IModel& oModel)
    {
        if (auto pFilter = dynamic_cast<IFilterModel*>(&oModel))
        {
            // The test for an existing description sits inside the branch, so a described filter
            // is left as it is and is not tried as another kind. A test can therefore link a
            // special description first and let DescribeAll() fill in the rest.
            if (!pFilter->GetFilterDescription())
            {
                // Components with a class id get a description of that name, while pins and
                // runners pass on their own name: a pin called "in" gets a description called
                // "in".
                pFilter->SetFilterDescription(GraphObject(pFilter->GetClassId()));
            }
        }
        else if (auto pPin = dynamic_cast<IPinModel*>(&oModel))
        {
            if (!pPin->GetPinDescription())
            {
                pPin->SetPinDescription(Pin(pPin->GetName()));
            }
        }
        else if (auto pRunner = dynamic_cast<IRunnerModel*>(&oModel))
        {
            if (!pRunner->GetRunnerDescription())
            {
                pRunner->SetRunnerDescription(Runner(pRunner->GetName()));
            }
        }
        else if (auto pActive = dynamic_cast<IActiveRunnerModel*>(&oModel))
        {
            if (!pActive->GetActiverunnerDescription())
            {
                pActive->SetActiverunnerDescription(ActiveRunner(pActive->GetClassId()));
            }
        }
        else if (auto pStream = dynamic_cast<ISampleStreamModel*>(&oModel))
        {
            if (!pStream->GetSamplestreamDescription())
            {
                pStream->SetSamplestreamDescription(SampleStream(pStream->GetClassId()));
            }
        }
        else if (auto pProxy = dynamic_cast<IBindingProxyModel*>(&oModel))
        {
            if (!pProxy->GetBindingproxyDescription())
            {
                pProxy->SetBindingproxyDescription(BindingProxy(pProxy->GetClassId()));
            }
        }
        else if (auto pStreamingService = dynamic_cast<IStreamingServiceModel*>(&oModel))
        {
            if (!pStreamingService->GetStreamingserviceDescription())
            {
                // Streaming services take the same type of description as filters, so the same
                // maker serves both.
                pStreamingService->SetStreamingserviceDescription(GraphObject(pStreamingService->GetClassId()));
            }
        }
        else if (auto pService = dynamic_cast<IServiceModel*>(&oModel))
        {
            if (!pService->GetServiceDescription())
            {
                pService->SetServiceDescription(Service(pService->GetClassid()));
            }
        }
    }

private:
    template <typename T>
    std::shared_ptr<T> Keep(const std::shared_ptr<T>& pModel, const std::string& strName)
    {
        // Sets the name for all makers in one place. T has to be convertible to IModel, or the
        // pointer could not be stored in the common list.
        pModel->SetName(strName);
        m_vecKept.push_back(pModel);
        return pModel;
    }

    // Holds the ownership that the components lack. Nothing is taken out again, so a description
    // lives at least as long as this object, which must therefore outlast every validation of the
    // components described by it.
    std::vector<std::shared_ptr<IModel>> m_vecKept;
};

/**
 * The system file "plugins.vexosystem" (one release plug-in, one debug
 * plug-in, one service) copied into a temporary directory and loaded; the
 * validation manager is published meanwhile.
 */
class cLoadedSystem
{
public:
    // The initialiser list names only the repository, but m_oDir and m_oManager are declared
    // before it. The directory and the published manager therefore exist by the time Load() runs.
    cLoadedSystem() : m_pRepository(std::make_shared<cSystemModelRepository>())
    {
        // The result is stored and not asserted, since the fatal assertions of the test library
        // cannot be used in a constructor. A test has to look at m_oLoaded before it uses the
        // accessors below.
        m_oLoaded = m_pRepository->Load(CopyFixture(m_oDir, "plugins.vexosystem"), false);
    }

    // Gives null if the repository holds no system model. The other accessors use the result
    // without testing it, so they need a successful load.
    std::shared_ptr<ISystemModel> System() { return std::dynamic_pointer_cast<ISystemModel>(m_pRepository->GetModel()); }
    // Index 0 is enough here and in the next two accessors, because the fixture has one entry of
    // each sort. Release and debug plug-ins are read from separate lists.
    std::shared_ptr<IPluginModel> Plugin() { return System()->GetPlugins()->Get(0); }
    std::shared_ptr<IPluginModel> DebugPlugin() { return System()->GetDebugPlugins()->Get(0); }
    std::shared_ptr<IServiceModel> Service() { return System()->GetServices()->Get(0); }

    // The order of these members matters: the directory and the manager are made before the
    // repository and, when the test ends, are destroyed after the member that refers to it.
    cSessionDir m_oDir;
    cPublishedValidationManager m_oManager;
    std::shared_ptr<cSystemModelRepository> m_pRepository;
    tResult m_oLoaded;
};

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOMODELVALIDATION_TEST_DESCRIPTION_TEST_SUPPORT_H
