// Reads arbitrary bytes as a graph file beside the layout file and plug-in
// description of the connection-end tests, then links it as a session load
// does (plug-in descriptions, layout sets, connection ends, subgraphs),
// unlinks it, links it again and removes the invalid connections and layout
// sets. Bad input must give an error, never a crash or a hang.
#include "../test/reference_ends_fixture.h"

#include <cstdint>
#include <memory>
#include <string>

using namespace vexo::model;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    static const bool s_bReady = []
    {
        vexo_util::log::set_logger(nullptr);
        return !ant::InitializeXmlPlatform().IsFailed();
    }();
    if (!s_bReady || szSize == 0)
    {
        return 0;
    }
    test::cReferenceEnds oEnds(std::string(reinterpret_cast<const char*>(pData), szSize));
    if (oEnds.m_oLoaded.IsFailed() || oEnds.LoadLayout().IsFailed() || !oEnds.File())
    {
        return 0;
    }
    // The components get their descriptions as on a session load: by the
    // plug-in description references, first of the graph repository's creators.
    const auto pDescriptions =
        std::make_shared<cPlugindescriptionModelRepository::cMultiPluginDescriptionModelRepository>();
    const auto pDescriptionLinks =
        std::make_shared<ant::cPluginDescriptionReferenceCreator>(pDescriptions, std::shared_ptr<IModelRepository>());
    if (pDescriptions->AddFile(oEnds.m_strDescriptionFile.c_str()).IsFailed())
    {
        return 0;
    }
    const auto pLayoutSets = std::make_shared<ant::cLayoutSetReferenceCreator>(oEnds.m_pLayouts);
    ant::cReferenceManager oManager;
    oManager.AddRepository(oEnds.m_pGraphs,
                           {pDescriptionLinks, pLayoutSets, std::make_shared<ant::cConnectionReferenceCreator>(),
                            std::make_shared<ant::cSubgraphReferenceCreator>()},
                           {std::make_shared<ant::cInvalidConnectionDeleter>()});
    oManager.AddRepository(oEnds.m_pLayouts, {pLayoutSets}, {std::make_shared<ant::cInvalidLayoutSetDeleter>()});
    oManager.LinkAll();
    oManager.UnlinkAll();
    oManager.LinkAll();
    oManager.DeleteAllInvalidModels();
    oManager.LinkAll();
    oEnds.m_pGraphs->Save(oEnds.m_strGraphFile);
    return 0;
}
