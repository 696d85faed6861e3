/*
 * Builds test models over the typed tree of an owner document and moves such documents between
 * text and tree. Loading reads the file's text, parses it to a DOM, converts that to the typed
 * tree and wraps the root in an owner model, whose lists make the item and sub models. The models
 * hold plain pointers into the tree, which the owner model keeps alive through its shared
 * document. Parsing reports errors by throwing a tResult, which the repository turns into a return
 * value. Each path sets up Xerces first and tells the binding not to do so itself.
 */
#include <vexomodel_testing/childlist_test_models.h>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/XMLException.hpp>

#include <fstream>
#include <sstream>

namespace vexo
{
namespace model
{
namespace test
{

const char* const g_strChildListNamespace = "vexo/xsd/childlisttest";

namespace
{

// An unbound item gives no collection, which leaves its list without a source. Otherwise the
// collection gets the address of the sequence inside the item, so the list needs a new source
// whenever the item is bound to another element.
std::shared_ptr<ant::ICollection<xsdtest::Sub>> SubsOf(xsdtest::Item* pItem)
{
    if (pItem == nullptr)
    {
        return nullptr;
    }
    return std::make_shared<ant::cSequenceCollection<xsdtest::Sub, tSubSequence>>(&pItem->sub());
}

// Serves both "items" and "spares", since the two containers have the same type.
std::shared_ptr<ant::ICollection<xsdtest::Item>> ItemsOf(xsdtest::Items* pItems)
{
    if (pItems == nullptr)
    {
        return nullptr;
    }
    return std::make_shared<ant::cSequenceCollection<xsdtest::Item, tItemSequence>>(&pItems->item());
}

xml_schema::namespace_infomap NamespaceMap()
{
    xml_schema::namespace_infomap oMap;
    // The empty prefix makes this the default namespace, so elements are written as <owner
    // xmlns="..."> without a prefix.
    oMap[""].name = g_strChildListNamespace;
    return oMap;
}

std::string Describe(const xml_schema::exception& oError)
{
    std::ostringstream oText;
    // Streaming the exception prints its details, such as the single parse or validation errors,
    // where what() gives only a general text.
    oText << oError;
    return oText.str();
}

} // namespace

std::string ITestSubModel::GetMetaTypeStatic()
{
    return "test_sub";
}

std::string ITestItemModel::GetMetaTypeStatic()
{
    return "test_item";
}

std::string ITestOwnerModel::GetMetaTypeStatic()
{
    return "test_owner";
}

cTestSubModel::cTestSubModel(xsdtest::Sub* pElement, IModel* pParent) : cTestNamedModel(pElement, pParent, "sub") {}

tVoid cTestSubModel::SetData(tVoid* pData)
{
    // A sub has no nested lists, so there is nothing to rebind and no need to compare the old and
    // new element.
    m_pElement = static_cast<xsdtest::Sub*>(pData);
    Dirty();
}

cTestItemModel::cTestItemModel(xsdtest::Item* pElement, IModel* pParent) : cTestNamedModel(pElement, pParent, "item")
{
    // The list's parent is this item, and each sub model gets the list as its parent. The second
    // function supplies the blank element for a newly created sub.
    m_pSubs = std::make_shared<tSubList>(
        "subs", this, SubsOf(pElement),
        [](xsdtest::Sub& oElement, IModel* pList) { return std::make_shared<cTestSubModel>(&oElement, pList); },
        []() { return xsdtest::Sub(); });
    m_pValidationProtocol = std::make_shared<ant::cRefModelProperty<IValidationProtocolModel>>("validation_protocol", this);
}

tVoid cTestItemModel::SetData(tVoid* pData)
{
    xsdtest::Item* pNew = static_cast<xsdtest::Item*>(pData);
    // Binding to the same element must leave the list alone, so that its existing sub models stay
    // in place.
    if (pNew != m_pElement)
    {
        m_pElement = pNew;
        m_pSubs->SetSource(SubsOf(pNew));
    }
    Dirty();
}

std::shared_ptr<ant::IEventObjectList<ITestSubModel>> cTestItemModel::GetSubs()
{
    return m_pSubs;
}

std::shared_ptr<IValidationProtocolModel> cTestItemModel::GetValidationProtocol() const
{
    return m_pValidationProtocol->Get();
}

tVoid cTestItemModel::SetValidationProtocol(const std::shared_ptr<IValidationProtocolModel>& pProtocol)
{
    m_pValidationProtocol->Set(pProtocol);
    Dirty();
}

// A null document is allowed and gives an unbound owner, whose two lists have no source.
cTestOwnerModel::cTestOwnerModel(const std::shared_ptr<xsdtest::Owner>& pDocument,
                                 const std::weak_ptr<IModelRepository>& pRepository)
    : ant::cBaseModel(nullptr, pRepository), m_pDocument(pDocument), m_pElement(pDocument.get())
{
    // The element is tested before its container is taken, because items() on a null owner would
    // dereference it.
    m_pItems = std::make_shared<tItemList>("items", this, ItemsOf(m_pElement ? &m_pElement->items() : nullptr),
                                           &cTestOwnerModel::MakeItem, &cTestOwnerModel::MakeEmptyItem);
    m_pSpares = std::make_shared<tItemList>("spares", this, ItemsOf(m_pElement ? &m_pElement->spares() : nullptr),
                                            &cTestOwnerModel::MakeItem, &cTestOwnerModel::MakeEmptyItem);
}

std::shared_ptr<ITestItemModel> cTestOwnerModel::MakeItem(xsdtest::Item& oElement, IModel* pParent)
{
    return std::make_shared<cTestItemModel>(&oElement, pParent);
}

xsdtest::Item cTestOwnerModel::MakeEmptyItem()
{
    return xsdtest::Item();
}

std::string cTestOwnerModel::GetObjectName()
{
    const std::string strName =
        m_pElement != nullptr && m_pElement->name().present() ? std::string(m_pElement->name().get()) : std::string();
    return strName.empty() ? std::string("owner") : strName;
}

tVoid* cTestOwnerModel::GetData()
{
    return m_pElement;
}

// Only the plain pointer changes here; m_pDocument still holds the first document. Whoever binds
// another owner element must keep it alive as long as the model uses it.
tVoid cTestOwnerModel::SetData(tVoid* pData)
{
    xsdtest::Owner* pNew = static_cast<xsdtest::Owner*>(pData);
    if (pNew != m_pElement)
    {
        m_pElement = pNew;
        m_pItems->SetSource(ItemsOf(pNew ? &pNew->items() : nullptr));
        m_pSpares->SetSource(ItemsOf(pNew ? &pNew->spares() : nullptr));
    }
    Dirty();
}

std::string cTestOwnerModel::GetMetaType() const
{
    return GetMetaTypeStatic();
}

std::shared_ptr<ant::IEventObjectList<ITestItemModel>> cTestOwnerModel::GetItems()
{
    return m_pItems;
}

std::shared_ptr<ant::IEventObjectList<ITestItemModel>> cTestOwnerModel::GetSpares()
{
    return m_pSpares;
}

tResult cTestOwnerRepository::SaveModel(std::ofstream& oStream)
{
    const std::shared_ptr<IModel> pRoot = GetModel();
    // The cast from the untyped data is unchecked, so the root must be a model whose data is an
    // xsdtest::Owner.
    const xsdtest::Owner* pOwner = pRoot ? static_cast<const xsdtest::Owner*>(pRoot->GetData()) : nullptr;
    if (pOwner == nullptr)
    {
        return tResult(ERR_POINTER, "No document to save", __LINE__, __FILE__, __func__);
    }
    const tResult oInit = ant::InitializeXmlPlatform();
    if (oInit.IsFailed())
    {
        return oInit;
    }
    try
    {
        // Without dont_initialize the binding would initialise and terminate Xerces around this
        // call, although the platform is already set up above.
        xsdtest::owner(oStream, *pOwner, NamespaceMap(), "UTF-8", xml_schema::flags::dont_initialize);
    }
    catch (const xml_schema::exception& oError)
    {
        return tResult(ERR_FAILED, Describe(oError).c_str(), __LINE__, __FILE__, __func__);
    }
    // A write error may show only in the stream's state, so it is checked even when the binding
    // did not throw.
    if (!oStream.good())
    {
        return tResult(ERR_FAILED, "Error while writing the document", __LINE__, __FILE__, __func__);
    }
    return ERR_NOERROR;
}

tResult cTestOwnerRepository::LoadModel(const std::string& strPath, std::shared_ptr<IModel>& pRoot)
{
    std::ifstream oFile(strPath, std::ios::binary);
    std::ostringstream oText;
    // A file that cannot be opened adds no text, so it ends as a parse failure of an empty
    // document.
    oText << oFile.rdbuf();
    std::shared_ptr<xsdtest::Owner> pDocument;
    try
    {
        pDocument = ParseOwnerDocument(oText.str());
    }
    catch (const tResult& oError)
    {
        return oError;
    }
    // shared_from_this requires the repository to be owned by a shared_ptr. The model gets only a
    // weak link, so it does not keep its repository alive.
    const std::shared_ptr<IModel> pNew = std::make_shared<cTestOwnerModel>(
        pDocument, std::weak_ptr<IModelRepository>(std::static_pointer_cast<IModelRepository>(shared_from_this())));
    // The root is handed out before registration, so it is set even when RegisterModel fails;
    // after a parse error the caller's pointer stays unchanged.
    pRoot = pNew;
    return RegisterModel(pNew);
}

std::shared_ptr<IModel> cTestOwnerRepository::CreateEmptyModel()
{
    // No name is given, so the model answers "owner". Unlike LoadModel, this does not register the
    // new model.
    const std::shared_ptr<xsdtest::Owner> pDocument =
        std::make_shared<xsdtest::Owner>(xsdtest::File_version(1, 0), xsdtest::Items(), xsdtest::Items());
    return std::make_shared<cTestOwnerModel>(
        pDocument, std::weak_ptr<IModelRepository>(std::static_pointer_cast<IModelRepository>(shared_from_this())));
}

std::shared_ptr<xsdtest::Owner> ParseOwnerDocument(const std::string& strText)
{
    const tResult oInit = ant::InitializeXmlPlatform();
    if (oInit.IsFailed())
    {
        throw oInit;
    }
    try
    {
        ant::cXmlDomParser oParser;
        const std::shared_ptr<xercesc::DOMDocument> pDom =
            oParser.ParseMemory(strText.data(), strText.size(), "owner document");
        if (!pDom || pDom->getDocumentElement() == nullptr)
        {
            // No handler below catches a tResult, so this one reaches the caller as it is.
            throw tResult(ERR_FAILED, "The document has no root element", __LINE__, __FILE__, __func__);
        }
        // The typed tree is a copy with no ties to the DOM, which may go when this function
        // returns.
        return std::shared_ptr<xsdtest::Owner>(xsdtest::owner(*pDom, xml_schema::flags::dont_initialize));
    }
    catch (const xml_schema::exception& oError)
    {
        throw tResult(ERR_FAILED, Describe(oError).c_str(), __LINE__, __FILE__, __func__);
    }
    catch (const xercesc::SAXParseException& oError)
    {
        const std::string strMessage = "line " + std::to_string(oError.getLineNumber()) + ", column " +
                                       std::to_string(oError.getColumnNumber()) + ": " +
                                       ant::XmlToUtf8(oError.getMessage());
        throw tResult(ERR_FAILED, strMessage.c_str(), __LINE__, __FILE__, __func__);
    }
    catch (const xercesc::XMLException& oError)
    {
        throw tResult(ERR_FAILED, ant::XmlToUtf8(oError.getMessage()).c_str(), __LINE__, __FILE__, __func__);
    }
}

std::string WriteOwnerDocument(const xsdtest::Owner& oOwner)
{
    const tResult oInit = ant::InitializeXmlPlatform();
    if (oInit.IsFailed())
    {
        throw oInit;
    }
    std::ostringstream oText;
    // Exceptions of the binding pass through to the caller here, while SaveModel turns them into a
    // result.
    xsdtest::owner(oText, oOwner, NamespaceMap(), "UTF-8", xml_schema::flags::dont_initialize);
    return oText.str();
}

std::string OwnerDocumentText(const std::string& strName, const std::string& strItems, const std::string& strSpares)
{
    // The arguments are inserted as they are: the name must already be escaped, as "a&b" would
    // break the document, and the other two are markup. Their elements inherit the default
    // namespace of the root.
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<owner xmlns=\"") + g_strChildListNamespace +
           "\" name=\"" + strName +
           "\">\n  <file_version><major>1</major><minor>0</minor></file_version>\n  <items>" + strItems +
           "</items>\n  <spares>" + strSpares + "</spares>\n</owner>\n";
}

} // namespace test
} // namespace model
} // namespace vexo
