// The property-set description that describes a property set: one property
// description per property, rebuilt on every change of the set or of a
// property, and the named dummy node.
#include "property_set_test_support.h"

#include <vexoxmlbinding.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

class PropertySetDescriptionWithDataTest : public ::testing::Test
{
protected:
    std::shared_ptr<cDummyModel> m_pNode = std::make_shared<cDummyModel>("graph");
    std::shared_ptr<cPropertySetDescriptionModelWithData> m_pDescription =
        std::make_shared<cPropertySetDescriptionModelWithData>(m_pNode);
};

TEST_F(PropertySetDescriptionWithDataTest, DescribesEveryPropertyInOrder)
{
    cSet oSet;
    oSet.m_pModel->SetName("base");
    oSet.Add("a", "tInt32", "5");
    oSet.Add("b", "cString", "x");
    m_pDescription->Update(oSet.m_pModel);
    EXPECT_EQ(Described(*m_pDescription),
              (tDescribed{{"a", "tInt32", "5"}, {"b", "cString", "x"}}));
    EXPECT_EQ(m_pDescription->GetRefPropertyDescriptions()->Count(), 0u);
    EXPECT_EQ(m_pDescription->GetObjectName(), "PropertySetDescription");
    EXPECT_EQ(m_pDescription->GetName(), "PropertySetDescription");
    EXPECT_EQ(m_pDescription->GetParent(), m_pNode.get());
    // The element is the object's own and holds the descriptions.
    auto* pElement = static_cast<vexo::xsd::plugindescription::Property_set_description*>(
        m_pDescription->GetData());
    EXPECT_EQ(pElement, static_cast<vexo::xsd::plugindescription::Property_set_description*>(
                            m_pDescription.get()));
    EXPECT_EQ(pElement->getProperty_descriptions().getProperty_description().size(), 2u);
}

TEST_F(PropertySetDescriptionWithDataTest, RebuildRules)
{
    cSet oSet;
    oSet.Add("a", "tInt32", "5");
    const std::shared_ptr<IPropertyModel> pB = oSet.Add("b", "cString", "x");
    m_pDescription->Update(oSet.m_pModel);
    const std::shared_ptr<IPropertyDescriptionModel> pFirst =
        m_pDescription->GetPropertyDescriptions()->Get(0);

    // The same set again: no rebuild.
    m_pDescription->Update(oSet.m_pModel);
    EXPECT_EQ(m_pDescription->GetPropertyDescriptions()->Get(0), pFirst);

    // A changed property rebuilds the whole description with new models.
    pB->SetValue("y");
    EXPECT_EQ(Described(*m_pDescription),
              (tDescribed{{"a", "tInt32", "5"}, {"b", "cString", "y"}}));
    EXPECT_NE(m_pDescription->GetPropertyDescriptions()->Get(0), pFirst);

    // No set: an empty description.
    m_pDescription->Update(nullptr);
    EXPECT_TRUE(Described(*m_pDescription).empty());

    // A new object given no set stays empty.
    auto pOther = std::make_shared<cPropertySetDescriptionModelWithData>(m_pNode);
    pOther->Update(nullptr);
    EXPECT_TRUE(Described(*pOther).empty());
}

TEST_F(PropertySetDescriptionWithDataTest, AnEmptySetStaysListenedTo)
{
    cSet oSet;
    m_pDescription->Update(oSet.m_pModel);
    EXPECT_TRUE(Described(*m_pDescription).empty());
    oSet.Add("late", "tBool", "true");
    oSet.m_pModel->SetName("changed");
    EXPECT_EQ(Described(*m_pDescription), (tDescribed{{"late", "tBool", "true"}}));

    // Switched to another set, the first one's changes rebuild from the second.
    cSet oSecond;
    oSecond.Add("s", "tUInt8", "1");
    m_pDescription->Update(oSecond.m_pModel);
    EXPECT_EQ(Described(*m_pDescription), (tDescribed{{"s", "tUInt8", "1"}}));
    oSecond.m_pModel->GetProperties()->Get(0)->SetValue("2");
    oSet.m_pModel->SetName("again");
    EXPECT_EQ(Described(*m_pDescription), (tDescribed{{"s", "tUInt8", "2"}}));

    // Once the set is gone, the next change of an old source empties it.
    const std::shared_ptr<IPropertyModel> pKept = oSecond.m_pModel->GetProperties()->Get(0);
    oSecond.m_pModel.reset();
    pKept->SetValue("3");
    EXPECT_TRUE(Described(*m_pDescription).empty());
    oSet.m_pModel->SetName("last");
    EXPECT_TRUE(Described(*m_pDescription).empty());
}

TEST_F(PropertySetDescriptionWithDataTest, DescriptionDiesBeforeItsSources)
{
    cSet oSet;
    const std::shared_ptr<IPropertyModel> pA = oSet.Add("a", "tInt32", "1");
    m_pDescription->Update(oSet.m_pModel);
    m_pDescription.reset();
    pA->SetValue("2");
    oSet.m_pModel->SetName("n");
    EXPECT_EQ(pA->GetValue(), "2");
}

TEST(DummyModelTest, NamedNodeWithoutDataOrProperties)
{
    cDummyModel oNode("graph_property_set_descriptions");
    EXPECT_EQ(oNode.GetObjectName(), "graph_property_set_descriptions");
    EXPECT_EQ(oNode.GetData(), nullptr);
    const std::size_t nHash = oNode.GetHash();
    oNode.SetData(&oNode);
    EXPECT_EQ(oNode.GetData(), nullptr);
    EXPECT_EQ(oNode.GetHash(), nHash);
    EXPECT_EQ(oNode.CountProperties(), 0u);
    EXPECT_EQ(oNode.GetMetaType(), "");
    vexo_util::cVariant oValue;
    EXPECT_EQ(oNode.GetProperty(0, oValue), ERR_NOT_SUPPORTED);
    EXPECT_EQ(oNode.SetProperty(0, vexo_util::cVariant("x")), ERR_NOT_SUPPORTED);
    std::size_t nMeta = 0;
    oNode.GetPropertiesMeta([&](const std::string&, const vexo_util::cVariant&) { ++nMeta; });
    EXPECT_EQ(nMeta, 0u);
    EXPECT_EQ(oNode.GetParent(), nullptr);
    EXPECT_EQ(cDummyModel("").GetObjectName(), "");
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
