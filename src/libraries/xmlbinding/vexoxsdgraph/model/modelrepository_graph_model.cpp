/*
 * Loads, saves, creates and version-checks graph files, tying the held document to the model tree
 * built over it. The document lives in the private object and is shared by the load, create and
 * save paths. The shared helpers run the common steps, while this class supplies the
 * graph-specific parse and serialise calls as callbacks. Saving needs a model from an earlier
 * successful load or creation.
 */
#include <vexoxmlbinding/vexoxsdgraph/model/modelrepository_graph_model.h>

#include <vexoxmlbinding/common/document_repository.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_file_model.h>
#include <vexoxmlbinding/vexoxsdgraph/model/graph_file_model_helper.h>

#include <vexoxsdgraph/vexoxsdgraph.hxx>

namespace vexo
{
namespace model
{

namespace
{

namespace xsdgraph = vexo::xsd::graph;

} // namespace

// Keeps the document type bound from the schema out of the public class.
class cGraphModelRepository::cGraphModelRepositoryPrivate
    : public vexo_util::d_ptr_impl<cGraphModelRepository, cGraphModelRepositoryPrivate>
{
public:
    ant::cHeldDocument<xsdgraph::Graph_file> m_oDocument;
};

// The private object has to exist before it is told its owner.
cGraphModelRepository::cGraphModelRepository()
{
    _d = new cGraphModelRepositoryPrivate();
    _d.Set_p(this);
}

// The document is released first and then the model, both while the private object is still alive.
cGraphModelRepository::~cGraphModelRepository()
{
    _d->m_oDocument.Replace(nullptr);
    ClearModel();
}

tResult cGraphModelRepository::SaveModel(std::ofstream& oStream)
{
    // After a failed load the old document is still held, but it is not the
    // file the repository now names: writing it would replace that file.
    if (!GetModel())
    {
        return tResult(ERR_NOT_INITIALIZED, "No graph file model to save", __LINE__, __FILE__,
                       "SaveModel");
    }
    // The callback gets the document to write. The output is UTF-8 with the graph namespace as the
    // default one.
    return ant::SaveDocument<xsdgraph::Graph_file>(
        _d->m_oDocument, "graph file", __FILE__,
        [&](const xsdgraph::Graph_file& oDocument)
        {
            xsdgraph::serializeGraph_file(oStream, oDocument,
                                          ant::DefaultNamespaceMap("vexo/xsd/graph"), "UTF-8",
                                          ant::g_nBindingWriteFlags);
        });
}

tResult cGraphModelRepository::LoadModel(const std::string& strUrl,
                                         std::shared_ptr<IModel>& pModel)
{
    // The document may come from an already parsed DOM or from the file at the URL, so both parse
    // calls are handed over and use the same read flags. The lambdas capture by reference and are
    // meant to run within this call.
    return ant::LoadDocument<cGraphFileModel, xsdgraph::Graph_file>(
        *this, _d->m_oDocument, strUrl, __FILE__,
        [&]()
        {
            return ant::ReadKeptOrFile(
                *this, strUrl,
                [](const xercesc::DOMDocument& oParsed)
                { return xsdgraph::parseGraph_file(oParsed, ant::g_nBindingReadFlags); },
                [&]() { return xsdgraph::parseGraph_file(strUrl, ant::g_nBindingReadFlags); });
        },
        pModel);
}

std::shared_ptr<IModel> cGraphModelRepository::CreateEmptyModel()
{
    return ant::CreateDocument<cGraphFileModel>(*this, _d->m_oDocument,
                                                cGraphFileModelHelper::CreateEmptyDataObject());
}

// Two callbacks are passed: the base class's version parse, which fills sVersion, and a full parse
// of the file. The result of the full parse is thrown away, so it serves only to show whether the
// file can be read as a graph file.
tResult cGraphModelRepository::ParseFileVersion(const std::string& strPath,
                                                tFileVersion& sVersion)
{
    return ant::CheckFileVersion(
        *this, [&]() { return cBaseModelRepository::ParseFileVersion(strPath, sVersion); }, strPath,
        __FILE__, [&]() { xsdgraph::parseGraph_file(strPath, ant::g_nBindingReadFlags); });
}

} // namespace model
} // namespace vexo
