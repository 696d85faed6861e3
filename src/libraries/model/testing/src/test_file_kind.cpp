/*
 * A small XML file kind for tests: documents are parsed or created as a DOM, and a tree of models
 * is laid over their elements. The models keep pointers into the DOM instead of copies, so reading
 * a property reads the element's text and setting one changes the document itself. Saving
 * therefore just serialises the document that the root model's element belongs to. The container
 * collects the loaded root models in one list, and the remaining functions generate document texts
 * and handle files and temporary directories.
 */
#include <vexomodel_testing/test_file_kind.h>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/XMLFormatter.hpp>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace vexo
{
namespace model
{
namespace test
{

// Used by both CreateEmptyModel() and TestDocument(), so created and generated documents share one
// namespace.
const char* const g_strTestNamespace = "vexo/xsd/test";
const char* const g_strTestExtension = "vexotest";

namespace
{

// Returns by value: a c_str() taken from the result is valid only until the end of the full
// expression, which is why callers convert within the call that uses the text.
std::basic_string<XMLCh> X(const char* strText)
{
    return ant::Utf8ToXml(strText);
}

// The names the accessors look up, in the parser's own encoding: converted
// once, not on every call.
constexpr XMLCh s_strName[] = u"name";
constexpr XMLCh s_strMetaType[] = u"meta_type";
constexpr XMLCh s_strType[] = u"type";
constexpr XMLCh s_strProperty[] = u"property";

/**
 * The value of @p pElement's attribute @p strName, empty when there is none.
 * A value of one text node is read in place: the attribute's getValue casts
 * through the DOM's implementation classes on every call.
 */
const XMLCh* AttributeValue(xercesc::DOMElement* pElement, const XMLCh* strName)
{
    // Null stands for a missing attribute only. One that is present but empty has no text child
    // and takes the getValue() path below, which lets AttributeOrLocalName() tell the two apart.
    // The returned pointer belongs to the document.
    const xercesc::DOMAttr* pAttribute = pElement->getAttributeNode(strName);
    if (pAttribute == nullptr)
    {
        return nullptr;
    }
    const xercesc::DOMNode* pFirst = pAttribute->getFirstChild();
    if (pFirst != nullptr && pFirst->getNextSibling() == nullptr &&
        pFirst->getNodeType() == xercesc::DOMNode::TEXT_NODE)
    {
        return pFirst->getNodeValue();
    }
    return pAttribute->getValue();
}

std::string Attribute(xercesc::DOMElement* pElement, const XMLCh* strName)
{
    return ant::XmlToUtf8(AttributeValue(pElement, strName));
}

const XMLCh* LocalName(xercesc::DOMElement* pElement)
{
    // The DOM gives no local name to elements created without namespace support, so the tag name
    // stands in.
    const XMLCh* strLocal = pElement->getLocalName();
    return strLocal != nullptr ? strLocal : pElement->getTagName();
}

/// The attribute's value when it is there, else the element's local name.
std::string AttributeOrLocalName(xercesc::DOMElement* pElement, const XMLCh* strName)
{
    const XMLCh* strValue = AttributeValue(pElement, strName);
    return ant::XmlToUtf8(strValue != nullptr ? strValue : LocalName(pElement));
}

// Compares the local name, so a namespace prefix on the element makes no difference.
tBool IsProperty(xercesc::DOMElement* pElement)
{
    return xercesc::XMLString::equals(LocalName(pElement), s_strProperty);
}

// The value types a property element can declare; Text also covers everything undeclared or
// unknown.
enum class tPropertyType
{
    Bool,
    Int32,
    UInt32,
    Int64,
    Float64,
    Text
};

// A missing type attribute matches no table entry and ends as Text, as does an unlisted one such
// as "int16".
tPropertyType TypeOf(xercesc::DOMElement* pProperty)
{
    const XMLCh* strType = AttributeValue(pProperty, s_strType);
    static const std::pair<const XMLCh*, tPropertyType> s_aTypes[] = {{u"bool", tPropertyType::Bool},
                                                                      {u"int32", tPropertyType::Int32},
                                                                      {u"uint32", tPropertyType::UInt32},
                                                                      {u"int64", tPropertyType::Int64},
                                                                      {u"float64", tPropertyType::Float64}};
    for (const auto& oType : s_aTypes)
    {
        if (xercesc::XMLString::equals(strType, oType.first))
        {
            return oType.second;
        }
    }
    return tPropertyType::Text;
}

// A neutral value that shows only the type of a property, not its content. Its cases must stay in
// step with Value(), or the announced type would differ from the one GetProperty() delivers.
vexo_util::cVariant Sample(tPropertyType eType)
{
    switch (eType)
    {
    case tPropertyType::Bool:
        return vexo_util::cVariant(false);
    case tPropertyType::Int32:
        return vexo_util::cVariant(tInt32(0));
    case tPropertyType::UInt32:
        return vexo_util::cVariant(tUInt32(0));
    case tPropertyType::Int64:
        return vexo_util::cVariant(tInt64(0));
    case tPropertyType::Float64:
        return vexo_util::cVariant(tFloat64(0.0));
    default:
        return vexo_util::cVariant("");
    }
}

// Parsing is lenient: for an int32, "12abc" gives 12 and "abc" gives 0. A bool is true only for
// exactly "true" or "1", so "TRUE" reads as false.
vexo_util::cVariant Value(tPropertyType eType, const std::string& strText)
{
    switch (eType)
    {
    case tPropertyType::Bool:
        return vexo_util::cVariant(strText == "true" || strText == "1");
    case tPropertyType::Int32:
        return vexo_util::cVariant(static_cast<tInt32>(std::strtol(strText.c_str(), nullptr, 10)));
    case tPropertyType::UInt32:
        return vexo_util::cVariant(static_cast<tUInt32>(std::strtoul(strText.c_str(), nullptr, 10)));
    case tPropertyType::Int64:
        return vexo_util::cVariant(static_cast<tInt64>(std::strtoll(strText.c_str(), nullptr, 10)));
    case tPropertyType::Float64:
        return vexo_util::cVariant(std::strtod(strText.c_str(), nullptr));
    default:
        return vexo_util::cVariant(strText.c_str());
    }
}

/// Appends the text of @p pNode's children as the DOM's text content has it
/// (comments and processing instructions left out), without recursion.
tVoid AppendTextContent(const xercesc::DOMNode* pNode, std::basic_string<XMLCh>& strText)
{
    // The stack may hold null pointers, from an empty parent or a last sibling; the loop drops
    // them, so the pushes need no checks.
    std::vector<const xercesc::DOMNode*> vecPending{pNode->getFirstChild()};
    while (!vecPending.empty())
    {
        const xercesc::DOMNode* pCurrent = vecPending.back();
        vecPending.pop_back();
        if (pCurrent == nullptr)
        {
            continue;
        }
        // The sibling goes on the stack before the child, so the child is popped first and the
        // text comes out in document order. For x<b>y</b>z, "x" is appended, then b pushes z and
        // y, and y is taken before z: "xyz".
        vecPending.push_back(pCurrent->getNextSibling());
        switch (pCurrent->getNodeType())
        {
        case xercesc::DOMNode::COMMENT_NODE:
        case xercesc::DOMNode::PROCESSING_INSTRUCTION_NODE:
            break;
        case xercesc::DOMNode::TEXT_NODE:
        case xercesc::DOMNode::CDATA_SECTION_NODE:
            strText += pCurrent->getNodeValue();
            break;
        default:
            // Elements and other containers add no text themselves; their children are visited
            // next.
            vecPending.push_back(pCurrent->getFirstChild());
            break;
        }
    }
}

/**
 * The UTF-8 text content of @p pElement. The DOM's own getTextContent takes
 * a new block of the document's heap on every call, kept until the document
 * goes; a single text child is read in place.
 */
std::string TextContent(const xercesc::DOMElement* pElement)
{
    const xercesc::DOMNode* pFirst = pElement->getFirstChild();
    if (pFirst == nullptr)
    {
        return std::string();
    }
    if (pFirst->getNextSibling() == nullptr && pFirst->getNodeType() == xercesc::DOMNode::TEXT_NODE)
    {
        return ant::XmlToUtf8(pFirst->getNodeValue());
    }
    // Reached with several children, or with a single one that is not plain text, such as a CDATA
    // section or a nested element.
    std::basic_string<XMLCh> strText;
    AppendTextContent(pElement, strText);
    return ant::XmlToUtf8(strText.c_str());
}

/// The deepest nesting of elements below @p pRoot, without recursion.
std::size_t Depth(xercesc::DOMElement* pRoot)
{
    // The root counts as 1, so a root with a child that has a child of its own gives 3.
    std::size_t nMax = 0;
    std::vector<std::pair<xercesc::DOMElement*, std::size_t>> vecStack{{pRoot, 1}};
    while (!vecStack.empty())
    {
        const auto oTop = vecStack.back();
        vecStack.pop_back();
        nMax = std::max(nMax, oTop.second);
        // Stops as soon as the limit is passed, so the result is exact only up to
        // g_nMaxTestNesting. That is enough for Build(), which only asks whether the limit is
        // exceeded.
        if (nMax > g_nMaxTestNesting)
        {
            return nMax;
        }
        for (xercesc::DOMElement* pChild = oTop.first->getFirstElementChild(); pChild != nullptr;
             pChild = pChild->getNextElementSibling())
        {
            vecStack.emplace_back(pChild, oTop.second + 1);
        }
    }
    return nMax;
}

/// Gathers the formatter's many small pieces into few stream writes: each
/// write of an ostream pays a sentry and the buffer's checks.
class cStreamTarget final : public xercesc::XMLFormatTarget
{
public:
    explicit cStreamTarget(std::ostream& oStream) : m_oStream(oStream) {}
    // Hands over what is still buffered, so the stream must outlive this object.
    ~cStreamTarget() override { flush(); }

    void writeChars(const XMLByte* const pData, const XMLSize_t nCount, xercesc::XMLFormatter* const) override
    {
        // With 16000 bytes held, a piece of 500 would not fit into 16384, so the held bytes are
        // written first and the piece then starts at offset 0.
        if (m_nUsed + nCount > sizeof(m_aBuffer))
        {
            Drain();
        }
        // A piece this large bypasses the buffer. Order is kept, because any bytes held before it
        // made the sum exceed the buffer size and were drained just above.
        if (nCount >= sizeof(m_aBuffer))
        {
            m_oStream.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(nCount));
            return;
        }
        std::memcpy(m_aBuffer + m_nUsed, pData, nCount);
        m_nUsed += nCount;
    }

    void flush() override
    {
        Drain();
        m_oStream.flush();
    }

private:
    // Only passes the bytes to the stream, whereas flush() also makes the stream flush its own
    // buffer.
    void Drain()
    {
        if (m_nUsed != 0)
        {
            m_oStream.write(m_aBuffer, static_cast<std::streamsize>(m_nUsed));
            m_nUsed = 0;
        }
    }

    std::ostream& m_oStream;
    char m_aBuffer[16384];
    XMLSize_t m_nUsed = 0;
};

// A Xerces document has to be given back with release(), not with delete, hence the custom
// deleter. It frees all its elements too, so none may be used after the last owner is gone.
std::shared_ptr<xercesc::DOMDocument> OwnDocument(xercesc::DOMDocument* pDocument)
{
    return std::shared_ptr<xercesc::DOMDocument>(pDocument, [](xercesc::DOMDocument* p) { p->release(); });
}

} // namespace

std::shared_ptr<cTestElementModel> cTestElementModel::Build(xercesc::DOMElement* pElement, IModel* pParent,
                                                            const std::weak_ptr<IModelRepository>& pRepository,
                                                            const std::shared_ptr<xercesc::DOMDocument>& pDocument)
{
    // Checked before any model exists, so a refused document leaves no partial tree behind. The
    // failure is thrown, as the return value is the model.
    if (Depth(pElement) > g_nMaxTestNesting)
    {
        throw tResult(ERR_OUT_OF_RANGE, "Elements nest deeper than the test kind allows", __LINE__, __FILE__,
                      __func__);
    }
    // Only the root is given the repository; the models below it get an empty pointer and are
    // linked through their parents.
    std::shared_ptr<cTestElementModel> pModel =
        std::make_shared<cTestElementModel>(pElement, pParent, pRepository, pDocument);
    // Raw pointers suffice here: pModel holds the root, and each child is added to its parent
    // before it is queued.
    std::vector<std::pair<cTestElementModel*, xercesc::DOMElement*>> vecPending{{pModel.get(), pElement}};
    while (!vecPending.empty())
    {
        const auto oNext = vecPending.back();
        vecPending.pop_back();
        for (xercesc::DOMElement* pChild = oNext.second->getFirstElementChild(); pChild != nullptr;
             pChild = pChild->getNextElementSibling())
        {
            // Properties do not become models; the constructor of the enclosing element's model
            // has already collected them.
            if (IsProperty(pChild))
            {
                continue;
            }
            std::shared_ptr<cTestElementModel> pChildModel = std::make_shared<cTestElementModel>(
                pChild, oNext.first, std::weak_ptr<IModelRepository>(), pDocument);
            // Siblings keep their document order, although the parents are worked off last in,
            // first out. For a root with a and b, both are added in that order, then b's children
            // are handled before a's.
            oNext.first->AddChild(pChildModel);
            vecPending.emplace_back(pChildModel.get(), pChild);
        }
    }
    return pModel;
}

// pElement points into pDocument, so the document has to outlive the model; Build() hands the same
// shared pointer to each model it creates.
cTestElementModel::cTestElementModel(xercesc::DOMElement* pElement, IModel* pParent,
                                     const std::weak_ptr<IModelRepository>& pRepository,
                                     const std::shared_ptr<xercesc::DOMDocument>& pDocument)
    : ant::cBaseModel(pParent, pRepository), m_pElement(pElement), m_pDocument(pDocument)
{
    CollectProperties();
}

// Caches the direct property children in document order, which defines the index that
// GetProperty() and SetProperty() take. It must run again whenever m_pElement changes; clearing
// first leaves no properties for a null element.
tVoid cTestElementModel::CollectProperties()
{
    m_vecProperties.clear();
    if (m_pElement == nullptr)
    {
        return;
    }
    for (xercesc::DOMElement* pChild = m_pElement->getFirstElementChild(); pChild != nullptr;
         pChild = pChild->getNextElementSibling())
    {
        if (IsProperty(pChild))
        {
            m_vecProperties.push_back(pChild);
        }
    }
}

std::string cTestElementModel::GetObjectName()
{
    if (m_pElement == nullptr)
    {
        return "Unnamed_Element";
    }
    // An element without a name attribute goes by its tag, for example "file_version". An empty
    // name attribute counts as present and gives an empty name.
    return AttributeOrLocalName(m_pElement, s_strName);
}

tVoid* cTestElementModel::GetData()
{
    return m_pElement;
}

// pData must be null or a DOMElement, since the cast from a void pointer can not be checked. The
// property cache is renewed before Dirty(), so it never refers to the former element by then.
tVoid cTestElementModel::SetData(tVoid* pData)
{
    m_pElement = static_cast<xercesc::DOMElement*>(pData);
    CollectProperties();
    Dirty();
}

std::string cTestElementModel::GetMetaType() const
{
    if (m_pElement == nullptr)
    {
        return std::string();
    }
    return AttributeOrLocalName(m_pElement, s_strMetaType);
}

tResult cTestElementModel::GetProperty(tUInt32 ui32Index, vexo_util::cVariant& oValue) const
{
    if (ui32Index >= m_vecProperties.size())
    {
        return tResult(ERR_OUT_OF_RANGE, "No property of this index", __LINE__, __FILE__, __func__);
    }
    xercesc::DOMElement* pProperty = m_vecProperties[ui32Index];
    // Read from the DOM on each call, so a value stored by SetProperty() shows up without any
    // cache to refresh. When the index is out of range, oValue stays untouched.
    oValue = Value(TypeOf(pProperty), TextContent(pProperty));
    return ERR_NOERROR;
}

tVoid cTestElementModel::GetPropertiesMeta(const tPropertyMetaCallback& fnCallback) const
{
    for (xercesc::DOMElement* pProperty : m_vecProperties)
    {
        // Called in index order: the first call describes property 0, the second property 1.
        fnCallback(Attribute(pProperty, s_strName), Sample(TypeOf(pProperty)));
    }
}

tResult cTestElementModel::SetProperty(tUInt32 ui32Index, const vexo_util::cVariant& oValue)
{
    if (ui32Index >= m_vecProperties.size())
    {
        return tResult(ERR_OUT_OF_RANGE, "No property of this index", __LINE__, __FILE__, __func__);
    }
    // A bool is spelled out in the words Value() recognises; other values are stored by their
    // string form. The element's type attribute is not changed, so the text is later read as the
    // declared type.
    const std::string strText = oValue.GetType() == vexo_util::VT_Bool ? (oValue.GetBool() ? "true" : "false")
                                                                       : std::string(oValue.GetStringPtr());
    m_vecProperties[ui32Index]->setTextContent(ant::Utf8ToXml(strText).c_str());
    // Sent after the text is in place, so listeners that read the property get the new value.
    EmitChanges();
    return ERR_NOERROR;
}

tUInt32 cTestElementModel::CountProperties() const
{
    return static_cast<tUInt32>(m_vecProperties.size());
}

tResult cTestModelRepository::SaveModel(std::ofstream& oStream)
{
    const std::shared_ptr<IModel> pRoot = GetModel();
    // Relies on the root's GetData() being a DOMElement, as cTestElementModel provides it.
    xercesc::DOMElement* pElement = pRoot ? static_cast<xercesc::DOMElement*>(pRoot->GetData()) : nullptr;
    if (pElement == nullptr)
    {
        return tResult(ERR_POINTER, "No document to save", __LINE__, __FILE__, __func__);
    }
    // Xerces has to be initialised before its implementation registry is used.
    const tResult oInit = ant::InitializeXmlPlatform();
    if (oInit.IsFailed())
    {
        return oInit;
    }
    xercesc::DOMImplementation* pImplementation =
        xercesc::DOMImplementationRegistry::getDOMImplementation(X("LS").c_str());
    // Serialiser and output come from Xerces factories and are returned with release(), on every
    // way out of the function.
    std::unique_ptr<xercesc::DOMLSSerializer, void (*)(xercesc::DOMLSSerializer*)> pSerializer(
        pImplementation->createLSSerializer(), [](xercesc::DOMLSSerializer* p) { p->release(); });
    std::unique_ptr<xercesc::DOMLSOutput, void (*)(xercesc::DOMLSOutput*)> pOutput(
        pImplementation->createLSOutput(), [](xercesc::DOMLSOutput* p) { p->release(); });
    cStreamTarget oTarget(oStream);
    pOutput->setByteStream(&oTarget);
    pOutput->setEncoding(X("UTF-8").c_str());
    // Writes the whole owner document, not just the root element.
    if (!pSerializer->write(pElement->getOwnerDocument(), pOutput.get()))
    {
        return tResult(ERR_FAILED, "The document could not be serialised", __LINE__, __FILE__, __func__);
    }
    // Must come before the check below: bytes still in the target's buffer have not reached the
    // stream, and an error in writing them would go unnoticed.
    oTarget.flush();
    if (!oStream.good())
    {
        return tResult(ERR_FAILED, "Error while writing the document", __LINE__, __FILE__, __func__);
    }
    return ERR_NOERROR;
}

tResult cTestModelRepository::LoadModel(const std::string& strPath, std::shared_ptr<IModel>& pRoot)
{
    ant::cXmlDomParser oParser;
    const std::shared_ptr<xercesc::DOMDocument> pDocument = oParser.ParseFile(strPath);
    if (!pDocument || pDocument->getDocumentElement() == nullptr)
    {
        return tResult(ERR_POINTER, "The document has no root element", __LINE__, __FILE__, __func__);
    }
    // The root gets a weak pointer to this repository, so the two do not keep each other alive
    // through it. shared_from_this() requires that a shared_ptr owns the repository, as
    // CreateRepository() arranges. Build() throws when the nesting is too deep, and pRoot is then
    // left unchanged.
    const std::shared_ptr<IModel> pNew = cTestElementModel::Build(
        pDocument->getDocumentElement(), nullptr,
        std::weak_ptr<IModelRepository>(std::static_pointer_cast<IModelRepository>(shared_from_this())), pDocument);
    // Assigned before the registration, so the caller has the model even if RegisterModel()
    // reports an error.
    pRoot = pNew;
    return RegisterModel(pNew);
}

// Produces a testfile element named "root" that holds only a file_version of major 1 and minor 0.
// Failures are thrown, since the return value is the model. Unlike LoadModel(), it does not call
// RegisterModel() itself.
std::shared_ptr<IModel> cTestModelRepository::CreateEmptyModel()
{
    const tResult oInit = ant::InitializeXmlPlatform();
    if (oInit.IsFailed())
    {
        throw oInit;
    }
    xercesc::DOMImplementation* pImplementation =
        xercesc::DOMImplementationRegistry::getDOMImplementation(X("Core").c_str());
    const std::shared_ptr<xercesc::DOMDocument> pDocument = OwnDocument(
        pImplementation->createDocument(X(g_strTestNamespace).c_str(), X("testfile").c_str(), nullptr));
    xercesc::DOMElement* pRoot = pDocument->getDocumentElement();
    pRoot->setAttribute(X("name").c_str(), X("root").c_str());
    // Created with the namespace, so these elements have a local name and match those of a parsed
    // document.
    xercesc::DOMElement* pVersion = pDocument->createElementNS(X(g_strTestNamespace).c_str(), X("file_version").c_str());
    for (const char* strPart : {"major", "minor"})
    {
        xercesc::DOMElement* pNumber = pDocument->createElementNS(X(g_strTestNamespace).c_str(), X(strPart).c_str());
        pNumber->setTextContent(X(std::string(strPart) == "major" ? "1" : "0").c_str());
        pVersion->appendChild(pNumber);
    }
    pRoot->appendChild(pVersion);
    return cTestElementModel::Build(
        pRoot, nullptr,
        std::weak_ptr<IModelRepository>(std::static_pointer_cast<IModelRepository>(shared_from_this())), pDocument);
}

// The list is created once and later only filled and emptied, so a pointer obtained from
// GetModel() stays valid across Clear().
cTestModelContainer::cTestModelContainer() : m_pFiles(std::make_shared<cTestListModel>("files", nullptr)) {}

std::shared_ptr<IModelRepository> cTestModelContainer::CreateRepository()
{
    return std::make_shared<cTestModelRepository>();
}

tResult cTestModelContainer::InitModel(const std::shared_ptr<IModel>& pModel, const std::shared_ptr<IModelRepository>&)
{
    if (!pModel)
    {
        return tResult(ERR_POINTER, "Model is not loaded", __LINE__, __FILE__, __func__);
    }
    // Each initialised root joins the list that GetModel() presents as the container's own model.
    m_pFiles->AddModel(pModel);
    return ERR_NOERROR;
}

tBool cTestModelContainer::IsFileSupported(const vexo_util::cFilename& strFile)
{
    return strFile.GetExtension() == g_strTestExtension;
}

std::string cTestModelContainer::GetFileExtension()
{
    return g_strTestExtension;
}

std::shared_ptr<IModel> cTestModelContainer::GetModel()
{
    return m_pFiles;
}

std::string cTestModelContainer::GetUrl()
{
    return std::string();
}

// The file list is emptied first; the result is that of the base class.
tResult cTestModelContainer::Clear()
{
    m_pFiles->Clear();
    return ant::cMultiFileRepositoryContainer::Clear();
}

const std::shared_ptr<cTestListModel>& cTestModelContainer::GetFiles() const
{
    return m_pFiles;
}

// The arguments are inserted as they are, without escaping, so they must already be valid XML.
// Elements in strBody without a prefix fall into the test namespace through the default xmlns.
std::string TestDocument(const std::string& strRootName, const std::string& strMajor, const std::string& strMinor,
                         const std::string& strBody)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testfile xmlns=\"") + g_strTestNamespace +
           "\" name=\"" + strRootName + "\"><file_version><major>" + strMajor + "</major><minor>" + strMinor +
           "</minor></file_version>" + strBody + "</testfile>\n";
}

std::string TestDocument(const std::string& strRootName, const std::string& strBody)
{
    return TestDocument(strRootName, "1", "0", strBody);
}

// nElements counts the items, not the groups around them: 25 gives groups g0 and g1 with ten items
// each and g2 with five, while 0 gives an empty body. Each item has an int32, a bool and a
// property without a type, which reads as text.
std::string LargeTestDocument(std::size_t nElements)
{
    std::ostringstream oBody;
    // A group is opened only if an item is left for it, so 20 items give two groups and no empty
    // third.
    for (std::size_t nGroup = 0; nGroup * 10 < nElements; ++nGroup)
    {
        oBody << "<element name=\"g" << nGroup << "\" meta_type=\"group\">";
        for (std::size_t n = nGroup * 10; n < nElements && n < nGroup * 10 + 10; ++n)
        {
            oBody << "<element name=\"e" << n << "\" meta_type=\"item\">"
                  << "<property name=\"count\" type=\"int32\">" << n << "</property>"
                  << "<property name=\"enabled\" type=\"bool\">" << (n % 2 == 0 ? "true" : "false")
                  << "</property><property name=\"label\">label " << n << "</property></element>";
        }
        oBody << "</element>";
    }
    return TestDocument("large", oBody.str());
}

tVoid WriteTextFile(const std::string& strPath, const std::string& strText)
{
    // Binary mode keeps line ends exactly as they are in strText.
    std::ofstream oStream(strPath, std::ios::binary | std::ios::trunc);
    oStream << strText;
    // Closed before the check, because closing writes the remaining buffer and may be where a
    // failure first shows.
    oStream.close();
    if (!oStream)
    {
        throw std::runtime_error("can not write " + strPath);
    }
}

// A file that can not be opened yields an empty string, just like an empty file.
std::string ReadTextFile(const std::string& strPath)
{
    std::ifstream oStream(strPath, std::ios::binary);
    std::ostringstream oText;
    oText << oStream.rdbuf();
    return oText.str();
}

cTemporaryDirectory::cTemporaryDirectory()
{
    std::string strTemplate = (std::filesystem::temp_directory_path() / "vexomodel_XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer; afterwards
    // strTemplate holds the real path.
    if (::mkdtemp(&strTemplate[0]) == nullptr)
    {
        throw std::runtime_error("can not create a temporary directory");
    }
    m_strPath = strTemplate;
}

cTemporaryDirectory::~cTemporaryDirectory()
{
    std::error_code oError;
    // The error_code overload reports file system errors through oError instead of throwing, which
    // matters inside a destructor.
    std::filesystem::remove_all(m_strPath, oError);
}

const std::string& cTemporaryDirectory::GetPath() const
{
    return m_strPath;
}

// Only joins the path; the file is not created.
std::string cTemporaryDirectory::File(const std::string& strName) const
{
    return m_strPath + "/" + strName;
}

} // namespace test
} // namespace model
} // namespace vexo
