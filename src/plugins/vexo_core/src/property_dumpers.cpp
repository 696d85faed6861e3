#include <vexocore/property_dumpers.h>

#include <vexostreaming3/named_graph_object.h>
#include <vexostreaming3/named_graph_object_intf.h>

#include <vexobase/property_intf.h>
#include <vexobase/vexo_string.h>

#include <vexo_dava/dava_cast.h>
#include <vexo_dava/interfaces/class_info_intf.h>

namespace graph_utils
{

using vexo::base::ant::IProperties;
using vexo::base::ant::IProperty;
using vexo::base::ant::IPropertyValue;
using vexo::base::ant::vexo_string;
using vexo::dava::ant::dava_cast;
using vexo::dava::ant::iobject_ptr;
using vexo::dava::ant::IObject;
using vexo::dava::ant::object_ptr;

namespace
{

const char s_strHiddenPrefix[] = "#__";

bool is_hidden(const std::string& i_strName)
{
    return i_strName.compare(0, sizeof(s_strHiddenPrefix) - 1, s_strHiddenPrefix) == 0;
}

/// Name, value text and, when @p o_pType is given, the value's type name.
tResult read_property(const IProperty& i_oProperty, std::string& o_strName,
                      std::string& o_strValue, std::string* o_pType)
{
    tResult oResult = i_oProperty.GetName(vexo_string<std::string>(&o_strName));
    if (oResult.IsFailed() || is_hidden(o_strName))
    {
        return oResult;
    }
    const IPropertyValue* pValue = i_oProperty.GetValue();
    if (pValue == nullptr)
    {
        return tResult(ERR_POINTER, ("property '" + o_strName + "' has no value").c_str(),
                       __LINE__, __FILE__, __func__);
    }
    oResult = pValue->ToString(vexo_string<std::string>(&o_strValue));
    if (oResult.IsFailed() || o_pType == nullptr)
    {
        return oResult;
    }
    return pValue->GetType(vexo_string<std::string>(o_pType));
}

/// The nested properties; empty when the property gives none.
object_ptr<const IProperties> nested_properties(const IProperty& i_oProperty)
{
    object_ptr<const IProperties> pProperties;
    if (i_oProperty.GetProperties(pProperties).IsFailed())
    {
        pProperties.Reset();
    }
    return pProperties;
}

tResult element_failure(const std::string& i_strElement)
{
    return tResult(ERR_FAILED, ("unable to create the element '" + i_strElement + "'").c_str(),
                   __LINE__, __FILE__, __func__);
}

} // namespace

std::string get_object_name(const IObject& i_oObject)
{
    const vexo::streaming::ant::INamedGraphObject* pNamed =
        dava_cast<const vexo::streaming::ant::INamedGraphObject*>(&i_oObject);
    if (pNamed != nullptr)
    {
        return vexo::streaming::ant::get_named_graph_object_full_name(*pNamed, "/").GetPtr();
    }
    const vexo::dava::ant::IObjectInfo* pInfo =
        dava_cast<const vexo::dava::ant::IObjectInfo*>(&i_oObject);
    if (pInfo != nullptr)
    {
        const char* strOID = pInfo->GetOID();
        return std::string("[") + (strOID != nullptr ? strOID : "") + "]";
    }
    return std::string();
}

object_ptr<IObject> find_object(const std::string& i_strName,
                                const vexo::dava::ant::object_enum<IObject>& i_lstObjects)
{
    for (auto itObject = i_lstObjects.cbegin(); itObject != i_lstObjects.cend(); ++itObject)
    {
        if (*itObject && get_object_name(**itObject) == i_strName)
        {
            return *itObject;
        }
    }
    return object_ptr<IObject>();
}

cPropertyDumper::cPropertyDumper(std::ostream& o_oStream, const std::string& i_strPrefix)
    : m_oStream(o_oStream), m_strPrefix(i_strPrefix)
{
}

tResult cPropertyDumper::SetProperty(const IProperty& i_oProperty)
{
    std::string strName;
    std::string strValue;
    const tResult oRead = read_property(i_oProperty, strName, strValue, nullptr);
    if (oRead.IsFailed() || is_hidden(strName))
    {
        return oRead;
    }
    m_oStream << m_strPrefix << strName << '=' << strValue << '\n';
    const object_ptr<const IProperties> pNested = nested_properties(i_oProperty);
    if (pNested)
    {
        cPropertyDumper oNested(m_oStream, m_strPrefix + strName + "/");
        return pNested->Get(oNested);
    }
    return ERR_NOERROR;
}

cXmlPropertyDumper::cXmlPropertyDumper(vexo_util::cDOMElement& o_oElement)
    : m_oElement(o_oElement)
{
}

tResult cXmlPropertyDumper::SetProperty(const IProperty& i_oProperty)
{
    std::string strName;
    std::string strValue;
    std::string strType;
    const tResult oRead = read_property(i_oProperty, strName, strValue, &strType);
    if (oRead.IsFailed() || is_hidden(strName))
    {
        return oRead;
    }
    vexo_util::cDOMElement* pProperty = nullptr;
    if (m_oElement.CreateChild("property", pProperty).IsFailed() || pProperty == nullptr)
    {
        return element_failure("property");
    }
    const std::pair<const char*, const std::string*> aChildren[] = {
        {"name", &strName}, {"type", &strType}, {"value", &strValue}};
    for (const auto& oChild : aChildren)
    {
        vexo_util::cDOMElement* pChild = nullptr;
        if (pProperty->CreateChild(oChild.first, pChild).IsFailed() || pChild == nullptr)
        {
            return element_failure(oChild.first);
        }
        pChild->SetData(oChild.second->c_str());
    }
    const object_ptr<const IProperties> pNested = nested_properties(i_oProperty);
    if (pNested && pNested->GetSize() > 0)
    {
        vexo_util::cDOMElement* pList = nullptr;
        if (pProperty->CreateChild("properties", pList).IsFailed() || pList == nullptr)
        {
            return element_failure("properties");
        }
        cXmlPropertyDumper oNested(*pList);
        return pNested->Get(oNested);
    }
    return ERR_NOERROR;
}

} // namespace graph_utils
