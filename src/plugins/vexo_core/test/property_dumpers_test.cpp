// The names under which remote clients address objects, the look-up by
// name, and the text and XML dumps of properties.
#include <vexocore/property_dumpers.h>

#include <vexostreaming3/named_graph_object.h>

#include <vexobase/property.h>
#include <vexobase/property_value.h>

#include <vexo_dava/interfaces/class_info_intf.h>
#include <vexo_dava/object.h>
#include <vexo_dava/object_list.h>
#include <vexo_dava/object_ptr.h>
#include <vexo_dava/object_ptr_utilities.h>
#include <vexo_dava/vexo_iid.h>
#include <vexo_util/core/string.h>
#include <vexo_util/std/dom.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{

using vexo::base::ant::cProperties;
using vexo::base::ant::IProperties;
using vexo::base::ant::property;
using vexo::base::ant::property_value;
using vexo::dava::ant::IObject;
using vexo::dava::ant::IObjectInfo;
using vexo::dava::ant::make_object_ptr;
using vexo::dava::ant::object_enum;
using vexo::dava::ant::object_ptr;
using vexo_util::cString;

/// Object information with a fixed object id; the class part is empty.
template <typename Base>
class object_info : public Base
{
public:
    explicit object_info(std::string strOID) : m_strOID(std::move(strOID)) {}

    const tChar* GetCID() const override { return ""; }
    const tChar* GetCLabel() const override { return ""; }
    vexo::dava::ant::iterator_adapter<const vexo::dava::ant::tDependencyDescription,
                                      vexo::dava::ant::pointer_iterator>
    GetCDependencies() const override
    {
        return {};
    }
    vexo::dava::ant::iterator_adapter<const vexo::dava::ant::tNamedVersion,
                                      vexo::dava::ant::pointer_iterator>
    GetCVersions() const override
    {
        return {};
    }
    tVoid SetOID(const tChar* strOID) override { m_strOID = strOID; }
    const tChar* GetOID() const override { return m_strOID.c_str(); }

private:
    std::string m_strOID;
};

typedef object_info<vexo::dava::catwo::object<IObjectInfo>> cInfoObject;
typedef object_info<vexo::streaming::ant::named_graph_object<IObjectInfo>> cNamedInfoObject;

class IMarker : public vexo::dava::ant::IObject
{
public:
    VEXO_DAVA_IID(IMarker, "marker.test.vexo.iid");

protected:
    ~IMarker() = default;
};

class cNamedObject : public vexo::streaming::ant::named_graph_object<IMarker>
{
};

const IObject* AsParent(const cNamedObject* pObject)
{
    return static_cast<const vexo::streaming::ant::INamedGraphObject*>(pObject);
}

class cPlainObject : public vexo::dava::catwo::object<vexo::dava::ant::IObject>
{
};

object_ptr<cNamedObject> Named(const char* strName, const cNamedObject* pParent = nullptr)
{
    object_ptr<cNamedObject> pObject = make_object_ptr<cNamedObject>();
    pObject->SetName(strName);
    pObject->SetParent(pParent != nullptr ? AsParent(pParent) : nullptr);
    return pObject;
}

TEST(PropertyDumpersTest, ObjectNamesByGraphPathOrObjectId)
{
    const object_ptr<cNamedObject> pGraph = Named("main");
    const object_ptr<cNamedObject> pSub = Named("sub", pGraph.Get());
    const object_ptr<cNamedObject> pFilter = Named("filter", pSub.Get());
    object_ptr<cNamedInfoObject> pBoth = make_object_ptr<cNamedInfoObject>("both.oid");
    pBoth->SetName("both");
    pBoth->SetParent(AsParent(pGraph.Get()));
    struct tCase
    {
        const char* strCase;
        object_ptr<IObject> pObject;
        std::string strName;
    };
    const tCase aCases[] = {
        {"top level", object_ptr<IObject>(pGraph), "main"},
        {"nested twice", object_ptr<IObject>(pFilter), "main/sub/filter"},
        {"graph path before object id", object_ptr<IObject>(pBoth), "main/both"},
        {"object id", object_ptr<IObject>(make_object_ptr<cInfoObject>("clock.oid")),
         "[clock.oid]"},
        {"empty object id", object_ptr<IObject>(make_object_ptr<cInfoObject>("")), "[]"},
        {"neither", object_ptr<IObject>(make_object_ptr<cPlainObject>()), ""},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strCase);
        ASSERT_TRUE(sCase.pObject);
        EXPECT_EQ(graph_utils::get_object_name(*sCase.pObject), sCase.strName);
    }
}

TEST(PropertyDumpersTest, FindObjectTakesTheFirstExactMatch)
{
    const object_ptr<cNamedObject> pGraph = Named("main");
    const object_ptr<IObject> pPlain(make_object_ptr<cPlainObject>());
    const object_ptr<IObject> pFirst(Named("flt", pGraph.Get()));
    const object_ptr<IObject> pSecond(Named("flt", pGraph.Get()));
    const object_ptr<IObject> pInfo(make_object_ptr<cInfoObject>("svc"));
    const object_enum<IObject> lstObjects{pPlain, pFirst, pSecond, pInfo};
    struct tCase
    {
        const char* strName;
        const IObject* pFound;
    };
    const tCase aCases[] = {
        {"main/flt", pFirst.Get()}, {"[svc]", pInfo.Get()}, {"", pPlain.Get()},
        {"flt", nullptr},           {"MAIN/FLT", nullptr},  {"main/fl", nullptr},
        {"svc", nullptr},
    };
    for (const tCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.strName);
        EXPECT_EQ(graph_utils::find_object(sCase.strName, lstObjects).Get(), sCase.pFound);
    }
    EXPECT_FALSE(graph_utils::find_object("", object_enum<IObject>()));
}

/// "count" (tInt32) with "limit" and "mode" below it, "text" with a string
/// that needs escaping, "empty" (with an empty list below it) and the
/// hidden "#__description" with a property of its own below it.
cProperties SampleProperties()
{
    cProperties oProperties;
    IProperties* pCount = oProperties.CreateProperty("count", property_value<tInt32>(5));
    pCount->SetProperty(property<tInt32>("limit", 7));
    pCount->SetProperty(property<cString>("mode", cString("fast")));
    oProperties.CreateProperty("text", property_value<cString>(cString("a<b & \"c\"")));
    oProperties.CreateProperty("empty", property_value<tBool>(true));
    IProperties* pHidden = oProperties.CreateProperty(
        "#__description", property_value<cString>(cString("hidden")));
    pHidden->SetProperty(property<cString>("below", cString("hidden too")));
    return oProperties;
}

TEST(PropertyDumpersTest, TextDumpWritesPathsAndValuesAsTheyAre)
{
    const cProperties oProperties = SampleProperties();
    std::ostringstream oText;
    graph_utils::cPropertyDumper oDumper(oText, "");
    ASSERT_TRUE(oProperties.Get(oDumper).IsOk());
    EXPECT_EQ(oText.str(), "count=5\n"
                           "count/limit=7\n"
                           "count/mode=fast\n"
                           "empty=true\n"
                           "text=a<b & \"c\"\n");

    std::ostringstream oPrefixed;
    graph_utils::cPropertyDumper oPrefixedDumper(oPrefixed, "flt/");
    ASSERT_TRUE(oProperties.Get(oPrefixedDumper).IsOk());
    EXPECT_EQ(oPrefixed.str().substr(0, 24), "flt/count=5\nflt/count/li");
}

TEST(PropertyDumpersTest, XmlDumpNestsOnlyWhereThereAreSubProperties)
{
    const cProperties oProperties = SampleProperties();
    vexo_util::cDOM oDom;
    oDom.GetRoot().SetName("properties");
    graph_utils::cXmlPropertyDumper oDumper(oDom.GetRoot());
    ASSERT_TRUE(oProperties.Get(oDumper).IsOk());
    // Parsed back, so that the writer's layout does not matter.
    vexo_util::cDOM oRead;
    ASSERT_TRUE(oRead.FromString(oDom.ToString().GetPtr(), true).IsOk()) << oDom.ToString().GetPtr();
    vexo_util::cDOMElementRefList lstProperties;
    ASSERT_TRUE(oRead.FindNodes("/properties/property", lstProperties).IsOk());
    struct tExpected
    {
        const char* strName;
        const char* strType;
        const char* strValue;
        size_t nNested;
    };
    const tExpected aExpected[] = {
        {"count", "tInt32", "5", 2},
        {"empty", "tBool", "true", 0},
        {"text", "cString", "a<b & \"c\"", 0},
    };
    ASSERT_EQ(lstProperties.size(), 3u);
    size_t nIndex = 0;
    for (vexo_util::cDOMElement* pProperty : lstProperties)
    {
        const tExpected& sExpected = aExpected[nIndex++];
        SCOPED_TRACE(sExpected.strName);
        std::vector<std::string> vecChildren;
        for (vexo_util::cDOMElement& oChild : pProperty->GetChildren())
        {
            vecChildren.push_back(oChild.GetName().GetPtr());
        }
        const std::vector<std::string> vecOrder =
            sExpected.nNested > 0 ? std::vector<std::string>{"name", "type", "value", "properties"}
                                  : std::vector<std::string>{"name", "type", "value"};
        EXPECT_EQ(vecChildren, vecOrder);
        EXPECT_STREQ(pProperty->GetChild("name")->GetData().GetPtr(), sExpected.strName);
        EXPECT_STREQ(pProperty->GetChild("type")->GetData().GetPtr(), sExpected.strType);
        EXPECT_STREQ(pProperty->GetChild("value")->GetData().GetPtr(), sExpected.strValue);
        if (sExpected.nNested > 0)
        {
            EXPECT_EQ(pProperty->GetChild("properties")->GetChildren().size(), sExpected.nNested);
        }
    }
    // The string is escaped in the text, and the hidden property is absent.
    const std::string strXml = oDom.ToString().GetPtr();
    EXPECT_NE(strXml.find("a&lt;b &amp; "), std::string::npos) << strXml;
    EXPECT_EQ(strXml.find("hidden"), std::string::npos) << strXml;
    EXPECT_EQ(strXml.find("__description"), std::string::npos) << strXml;
}

} // namespace
