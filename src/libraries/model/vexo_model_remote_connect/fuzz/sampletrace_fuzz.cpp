// Reads arbitrary bytes as the text a running system's "GetJson" answers:
// through the sample-trace sub-repository's parse and its model update over
// a small mapped graph (filter graph main with the stream S, mapped as
// default/main/S). Bad input must give an error, never a crash.
#include <vexomodelremoteconnect.h>
#include <vexoxmlbinding.h>

#include <vexomodel/model_essentials/xml_platform.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <unistd.h>

using namespace vexo::model;
using namespace vexo::model::remote;

namespace
{

// The names here must agree with the rest of the fixture: "main" is the graph Build makes active,
// and "S" is the stream it links. Build also takes both by index 0, so another graph or stream put
// in front would change what is linked.
const char* const g_strGraphFile =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<graph_file xmlns=\"vexo/xsd/graph\">"
    "<file_version><major>1</major><minor>0</minor></file_version><name>F</name><graphs><graph>"
    "<name>main</name><filters/><subgraphs/><input_data_ports/><output_data_ports/>"
    "<input_interface_ports/><output_interface_ports/><output_runner_ports/><input_runner_ports/>"
    "<streaming_in_ports/><streaming_out_ports/><sample_streams><sample_stream><name>S</name>"
    "<class_id>c</class_id></sample_stream></sample_streams><active_runners/><binding_proxys/>"
    "<connections/></graph></graphs><streaming_graphs/></graph_file>\n";

struct tMappedModel
{
    std::shared_ptr<cGraphModelRepository> pGraphs = std::make_shared<cGraphModelRepository>();
    std::shared_ptr<cModelSessionObjectMapper> pMapper =
        std::make_shared<cModelSessionObjectMapper>();
    // No command manager is passed, and Start is not called, so no polling thread runs and the
    // fuzz entry drives the sub-repository itself.
    std::shared_ptr<cModelRemoteRepository> pRepository =
        std::make_shared<cModelRemoteRepository>(nullptr);
    std::shared_ptr<cRemoteSampleTraceSubRepository> pTraces =
        std::make_shared<cRemoteSampleTraceSubRepository>();

    bool Build()
    {
        // mkdtemp writes the generated name over the X's, so this has to be a writable array and
        // not a pointer to a literal.
        char aTemplate[] = "/tmp/vexomodelremoteconnect_fuzz_XXXXXX";
        if (::mkdtemp(aTemplate) == nullptr)
        {
            return false;
        }
        const std::string strPath = std::string(aTemplate) + "/a.vexograph";
        {
            // The inner scope closes the stream, which flushes the text to disk before Load reads
            // it.
            std::ofstream oFile(strPath, std::ios::binary | std::ios::trunc);
            oFile << g_strGraphFile;
        }
        const bool bLoaded = pGraphs->Load(strPath, false).IsOk();
        // rmdir only removes an empty directory, so the file goes first. Both go before the load
        // result is looked at, so a failed load also cleans up.
        std::remove(strPath.c_str());
        ::rmdir(aTemplate);
        if (!bLoaded)
        {
            return false;
        }
        pMapper->SetGraph(pGraphs);
        pMapper->SetActiveGraph("main");
        // The table is built from the graph repository and the active name, so both are set before
        // this call. With the streaming graph name left at "default", the stream is entered as
        // "default/main/S".
        pMapper->UpdateModelMap();
        pRepository->SetSessionObjectMapper(pMapper);
        if (pRepository->AddSubRepository(pTraces).IsFailed())
        {
            return false;
        }
        const auto pFile = std::dynamic_pointer_cast<IGraphFileModel>(pGraphs->GetModel());
        std::shared_ptr<IModel> pStream = pFile->GetGraphs()->Get(0)->GetSampleStreams()->Get(0);
        return pRepository->Link(pStream).IsOk();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t szSize)
{
    // Built on the first input and kept for the whole run, so later inputs meet the same
    // repository and models that earlier ones have updated.
    static tMappedModel* s_pModel = []() -> tMappedModel*
    {
        vexo_util::log::set_logger(nullptr);
        // With failbit set, later writes to std::cout are dropped.
        std::cout.setstate(std::ios::failbit);
        if (ant::InitializeXmlPlatform().IsFailed())
        {
            return nullptr;
        }
        tMappedModel* pModel = new tMappedModel();
        return pModel->Build() ? pModel : nullptr;
    }();
    if (s_pModel == nullptr)
    {
        return 0;
    }
    // The length is given explicitly because the input has no terminator and may hold zero bytes.
    const std::string strText(reinterpret_cast<const char*>(pData), szSize);
    // The bytes become the content of one JSON string value; they are not parsed as JSON at this
    // point.
    s_pModel->pTraces->TakeAnswer(Json::Value(strText));
    std::vector<std::shared_ptr<IModel>> vecChanged;
    s_pModel->pTraces->UpdateModel(vecChanged);
    for (const std::shared_ptr<IModel>& pChanged : vecChanged)
    {
        pChanged->GetHash();
    }
    return 0;
}
