// The in-memory element models: validation elements and protocols with
// their "validationElements" list over a vector collection, and the
// command options.
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

typedef IValidationElementModel::tRejectType tRejectType;

// Names come in the order GetPropertiesMeta reports them. The tests expect that order to match the
// indices of GetProperty and SetProperty, with "Name" at 0.
std::vector<std::string> MetaNames(const IModel& oModel)
{
    std::vector<std::string> vecNames;
    oModel.GetPropertiesMeta([&](const std::string& strName, const vexo_util::cVariant&) { vecNames.push_back(strName); });
    return vecNames;
}

std::vector<vexo_util::tVariantType> MetaTypes(const IModel& oModel)
{
    std::vector<vexo_util::tVariantType> vecTypes;
    // The second argument is the default value, of which just the type is kept. It can differ from
    // the type read later: RejectType reports VT_Empty here but reads as VT_Int32 after it was set
    // to 3.
    oModel.GetPropertiesMeta([&](const std::string&, const vexo_util::cVariant& oDefault)
                             { vecTypes.push_back(oDefault.GetType()); });
    return vecTypes;
}

std::string Property(const IModel& oModel, tUInt32 ui32Index)
{
    vexo_util::cVariant oValue;
    // The check is not fatal: a failed read is reported, and the function still returns the text
    // of the variant.
    EXPECT_EQ(oModel.GetProperty(ui32Index, oValue), ERR_NOERROR);
    return ant::TextOf(oValue);
}

/// The fields of every record of a protocol, as "name|type|code|description|value".
std::vector<std::string> Records(ValidationProtocol& oRecord)
{
    std::vector<std::string> vecRecords;
    for (const std::shared_ptr<ValidationElement>& pElement : oRecord.getValidationElements())
    {
        // Fields are taken from the records, not through the models, so a comparison also proves
        // that the models wrote them. Without a value name the text ends in a bar, as in
        // "n1|2|CODE|text|", where 2 is REJECT_Error.
        vecRecords.push_back(pElement->getName() + "|" + std::to_string(pElement->getRejectType()) + "|" +
                             pElement->getCode() + "|" + pElement->getDescription() + "|" + pElement->getValueName());
    }
    return vecRecords;
}

// The model points at oRecord, so the record is declared first: it is built before the model and
// destroyed after it. A copy of the struct would share the model, which would still point at the
// record of the original.
struct tBoundProtocol
{
    ValidationProtocol oRecord;
    std::shared_ptr<cValidationProtocolModel> pModel =
        std::make_shared<cValidationProtocolModel>(&oRecord, nullptr, std::weak_ptr<IModelRepository>());
};

TEST(VectorCollection, AddsGetsRemovesAndSwapsSharedRecords)
{
    std::vector<std::shared_ptr<ValidationElement>> vecRecords;
    ant::cVectorCollection<ValidationElement> oCollection(&vecRecords);
    EXPECT_EQ(oCollection.Count(), 0);
    // Get throws for an index out of range, whereas Remove and Swap below refuse one quietly.
    EXPECT_THROW(oCollection.Get(0), std::out_of_range);
    for (const char* strName : {"a", "b", "c"})
    {
        // The record lives for one turn of the loop, so Add has to store a copy of its own.
        ValidationElement oRecord;
        oRecord.setName(strName);
        oCollection.Add(oRecord);
    }
    ASSERT_EQ(oCollection.Count(), 3);
    EXPECT_EQ(&oCollection.Get(1), vecRecords[1].get());

    // A second owner of the record: Remove drops the pointer in the vector, and "b" stays readable
    // through this one.
    const std::shared_ptr<ValidationElement> pKept = vecRecords[1];
    EXPECT_TRUE(oCollection.Remove(1));
    EXPECT_EQ(pKept->getName(), "b");
    EXPECT_EQ(oCollection.Get(0).getName() + oCollection.Get(1).getName(), "ac");
    // Two records are left, so 2 is the first index past the end.
    EXPECT_FALSE(oCollection.Remove(2));
    EXPECT_FALSE(oCollection.Remove(-1));

    // Swap exchanges the pointers in the vector, not the contents of the records, so "a" keeps its
    // address while moving from index 0 to 1. References from Get thus stay with their record.
    ValidationElement* pFirst = &oCollection.Get(0);
    oCollection.Swap(0, 1);
    EXPECT_EQ(oCollection.Get(0).getName() + oCollection.Get(1).getName(), "ca");
    EXPECT_EQ(&oCollection.Get(1), pFirst);
    oCollection.Swap(0, 5);
    EXPECT_EQ(oCollection.Get(0).getName(), "c");
    oCollection.Clear();
    // The collection works directly on the caller's vector, so clearing one empties the other.
    EXPECT_TRUE(vecRecords.empty());
}

TEST(ValidationElementModel, PropertiesNamesAndRefusals)
{
    ValidationElement oRecord = cValidationElementModelHelper::CreateEmptyDataObject();
    EXPECT_EQ(oRecord.getRejectType(), 0);
    const auto pElement = std::make_shared<cValidationElementModel>(&oRecord, nullptr, std::weak_ptr<IModelRepository>());
    EXPECT_EQ(pElement->GetObjectName(), "Unnamed_ValidationElement");
    EXPECT_EQ(pElement->GetMetaType(), "ValidationElement");
    EXPECT_EQ(pElement->CountProperties(), 5u);
    EXPECT_EQ(MetaNames(*pElement), (std::vector<std::string>{"Name", "RejectType", "Code", "Description", "ValueName"}));
    EXPECT_EQ(MetaTypes(*pElement), (std::vector<vexo_util::tVariantType>{vexo_util::VT_String, vexo_util::VT_Empty,
                                                                        vexo_util::VT_String, vexo_util::VT_String,
                                                                        vexo_util::VT_String}));
    // The model refers to the caller's record and makes no copy, which is why the writes below
    // show up in oRecord.
    EXPECT_EQ(pElement->GetData(), &oRecord);

    const std::size_t nHash = pElement->GetHash();
    EXPECT_EQ(pElement->SetProperty(0, vexo_util::cVariant("n")), ERR_NOERROR);
    EXPECT_EQ(pElement->SetProperty(1, vexo_util::cVariant(tInt32(3))), ERR_NOERROR);
    EXPECT_EQ(pElement->SetProperty(2, vexo_util::cVariant("C")), ERR_NOERROR);
    EXPECT_EQ(pElement->SetProperty(3, vexo_util::cVariant("D")), ERR_NOERROR);
    EXPECT_EQ(pElement->SetProperty(4, vexo_util::cVariant("V")), ERR_NOERROR);
    EXPECT_NE(pElement->GetHash(), nHash);
    // Five different values joined in one text show that each index reached its own field: a
    // mix-up of code and description would give "n3DCV".
    EXPECT_EQ(oRecord.getName() + std::to_string(oRecord.getRejectType()) + oRecord.getCode() +
                  oRecord.getDescription() + oRecord.getValueName(),
              "n3CDV");
    EXPECT_EQ(pElement->GetObjectName(), "n");
    vexo_util::cVariant oType;
    ASSERT_EQ(pElement->GetProperty(1, oType), ERR_NOERROR);
    EXPECT_EQ(oType.GetType(), vexo_util::VT_Int32);
    EXPECT_EQ(oType.GetInt32(), 3);

    struct tRefusal
    {
        tUInt32 ui32Index;
        vexo_util::cVariant oValue;
        tInt32 nCode;
        const char* strText;
    };
    // An empty variant is refused before the index is looked at: index 5 gives -43 with an empty
    // value and -20 only with a real one.
    const std::vector<tRefusal> vecRefusals = {{0, vexo_util::cVariant(), -43, "Unabled to set a empty variant"},
                                               {5, vexo_util::cVariant(), -43, "Unabled to set a empty variant"},
                                               {5, vexo_util::cVariant("x"), -20, "Property not found"}};
    for (const tRefusal& sCase : vecRefusals)
    {
        SCOPED_TRACE(sCase.ui32Index);
        const tResult oResult = pElement->SetProperty(sCase.ui32Index, sCase.oValue);
        EXPECT_EQ(oResult.GetErrorCode().value, sCase.nCode);
        EXPECT_EQ(Text(oResult), sCase.strText);
    }
    vexo_util::cVariant oUntouched("kept");
    // A failed read leaves the caller's variant as it was, so a value put there beforehand
    // survives.
    const tResult oMissing = pElement->GetProperty(5, oUntouched);
    EXPECT_EQ(oMissing, ERR_NOT_FOUND);
    EXPECT_EQ(Text(oMissing), "Property not found");
    EXPECT_EQ(ant::TextOf(oUntouched), "kept");
    // The refused empty value for index 0 has not cleared the name set earlier.
    EXPECT_EQ(oRecord.getName(), "n");

    // Unbound, it reads as a default record and changes nothing.
    pElement->SetData(nullptr);
    EXPECT_EQ(pElement->GetObjectName(), "Unnamed_ValidationElement");
    pElement->SetName("lost");
    EXPECT_EQ(pElement->GetName(), "");
    // SetData(nullptr) only cuts the link: the record keeps its last values, and the later SetName
    // does not reach it.
    EXPECT_EQ(oRecord.getName(), "n");
}

TEST(ValidationProtocolModel, NameAndProperty)
{
    const auto pProtocol = std::make_shared<cValidationProtocolModel>("ignored");
    // The constructor's text does not become the name. The fallback comes from GetObjectName
    // alone, while the Name property stays empty, so the two differ until a name is set.
    EXPECT_EQ(pProtocol->GetObjectName(), "Unnamed_ValidationProtocol");
    EXPECT_EQ(Property(*pProtocol, 0), "");
    EXPECT_EQ(pProtocol->GetMetaType(), "ValidationProtocol");
    EXPECT_EQ(pProtocol->CountProperties(), 1u);
    EXPECT_EQ(MetaNames(*pProtocol), (std::vector<std::string>{"Name"}));
    pProtocol->SetName("graph_validationProtocol");
    EXPECT_EQ(pProtocol->GetObjectName(), "graph_validationProtocol");
    EXPECT_EQ(Property(*pProtocol, 0), "graph_validationProtocol");
    EXPECT_EQ(pProtocol->SetProperty(0, vexo_util::cVariant("p")), ERR_NOERROR);
    EXPECT_EQ(pProtocol->GetName(), "p");
    EXPECT_EQ(pProtocol->SetProperty(1, vexo_util::cVariant("p")), ERR_NOT_FOUND);
    EXPECT_EQ(pProtocol->SetProperty(0, vexo_util::cVariant()), ERR_EMPTY);
}

TEST(ValidationProtocolModel, RejectFormsAppendInOrder)
{
    tBoundProtocol oProtocol;
    cValidationProtocolModel& oModel = *oProtocol.pModel;
    EXPECT_EQ(oModel.GetValidationElements()->Count(), 0u);
    // For a missing element the list returns null, where ant::cVectorCollection throws, so callers
    // have to test the pointer.
    EXPECT_EQ(oModel.GetValidationElements()->Get(0), nullptr);

    const auto pFirst = oModel.Reject("n1", IValidationElementModel::REJECT_Error, "CODE", "text");
    ASSERT_TRUE(pFirst);
    EXPECT_EQ(Property(*pFirst, 0) + "|" + Property(*pFirst, 1) + "|" + Property(*pFirst, 2) + "|" +
                  Property(*pFirst, 3) + "|" + Property(*pFirst, 4),
              "n1|2|CODE|text|");
    oModel.RejectValue("n2", "threshold", IValidationElementModel::REJECT_Warning, "RANGE", "too high");
    // A result without error adds no issue and returns null, so the result of an operation can be
    // passed on unchecked. RejectValue does not follow this: further down it adds "n5" for
    // ERR_NOERROR.
    EXPECT_EQ(oModel.Reject("n3", IValidationElementModel::REJECT_Error, tResult(ERR_NOERROR)), nullptr);
    oModel.Reject("n3", IValidationElementModel::REJECT_Error,
                  tResult(ERR_NOT_FOUND, "no such pin", 12, "file.cpp", "Find"));
    oModel.Reject("n4", IValidationElementModel::REJECT_Error, tResult(ERR_FAILED));
    // Appends a copy of an existing issue. The value name is not taken along: "threshold" is
    // missing from the fifth record, "n2|3|RANGE|too high|".
    oModel.Reject(oModel.GetValidationElements()->Get(1));
    oModel.RejectValue("n5", "v", IValidationElementModel::REJECT_Warning, tResult(ERR_NOERROR));
    // A code without a known name still gives a record, with "Unknown error code" as its code and
    // no description.
    oModel.RejectValue("n6", "w", IValidationElementModel::REJECT_Warning, tResult(-45));

    // Eight calls leave seven records, since the Reject with ERR_NOERROR added none. For the forms
    // taking a tResult, the code field holds the name of the error.
    EXPECT_EQ(Records(oProtocol.oRecord),
              (std::vector<std::string>{"n1|2|CODE|text|", "n2|3|RANGE|too high|threshold",
                                        "n3|2|ERR_NOT_FOUND|no such pin|", "n4|2|ERR_FAILED||", "n2|3|RANGE|too high|",
                                        "n5|3|ERR_NOERROR|No error occurred|v", "n6|3|Unknown error code||w"}));
    EXPECT_EQ(Names(*oModel.GetValidationElements()),
              (std::vector<std::string>{"n1", "n2", "n3", "n4", "n2", "n5", "n6"}));
    EXPECT_EQ(oModel.GetValidationElements()->GetObjectName(), "validationElements");
    EXPECT_EQ(ChildNames(oModel, false), (std::vector<std::string>{"validationElements"}));
    // The parent of an issue is the list and not the protocol, which is one level further up.
    EXPECT_EQ(pFirst->GetParent(), static_cast<IModel*>(oModel.GetValidationElements().get()));

    // The hash reaches the issues through the list.
    const std::size_t nHash = oModel.GetHash();
    pFirst->SetName("renamed");
    // The new hash is expected after the rename and this call together; the test does not show
    // that the rename alone would be enough.
    oModel.GetValidationElements()->Dirty();
    EXPECT_NE(oModel.GetHash(), nHash);

    EXPECT_EQ(oModel.Clear(), ERR_NOERROR);
    EXPECT_EQ(oModel.GetValidationElements()->Count(), 0u);
    // Clear has to empty the bound record as well, or a model made over it later would bring the
    // issues back.
    EXPECT_TRUE(oProtocol.oRecord.getValidationElements().empty());
    // A held element of the cleared list reads nothing.
    EXPECT_EQ(pFirst->GetObjectName(), "Unnamed_ValidationElement");
}

TEST(ValidationProtocolModel, ListOverAnExistingRecordAndItsEdits)
{
    ValidationProtocol oRecord;
    for (const char* strName : {"x", "y"})
    {
        auto pElement = std::make_shared<ValidationElement>();
        pElement->setName(strName);
        // These records exist before the model does, so the list has to build elements for what it
        // finds and not just for what is added through it.
        oRecord.getValidationElements().push_back(pElement);
    }
    const auto pModel = std::make_shared<cValidationProtocolModel>(&oRecord, nullptr, std::weak_ptr<IModelRepository>());
    const std::shared_ptr<IValidationProtocolModel::tElementList> pList = pModel->GetValidationElements();
    EXPECT_EQ(Names(*pList), (std::vector<std::string>{"x", "y"}));

    // Create gives unnamed elements at the end.
    std::shared_ptr<IValidationElementModel> pCreated = pList->Create()->GetCreateObject();
    // The second element gets the same fallback name as the first, so only the model itself, not
    // its name, says which one is to be removed.
    pList->Create();
    EXPECT_EQ(Names(*pList), (std::vector<std::string>{"x", "y", "Unnamed_ValidationElement", "Unnamed_ValidationElement"}));
    // Removal by model takes the given model only (the lists' rule).
    EXPECT_TRUE(pList->Remove(pCreated));
    EXPECT_EQ(pList->Count(), 3u);
    EXPECT_EQ(oRecord.getValidationElements().size(), 3u);
    EXPECT_EQ(pCreated->GetObjectName(), "Unnamed_ValidationElement");
    // The removed model is cut off from its record, so reading it gives defaults instead of
    // reaching for data that left the list.
    EXPECT_EQ(pCreated->GetData(), nullptr);

    // Add copies the record of another protocol's element.
    tBoundProtocol oOther;
    const auto pForeign = oOther.pModel->Reject("foreign", IValidationElementModel::REJECT_Warning, "C", "D");
    // Add returns the model of the copy, not the one passed in. To edit the new entry, go on with
    // the returned pointer; pForeign still changes its own protocol.
    const std::shared_ptr<IValidationElementModel> pCopy = pList->Add(pForeign);
    ASSERT_TRUE(pCopy);
    pCopy->SetName("copy");
    EXPECT_EQ(pForeign->GetName(), "foreign");
    EXPECT_EQ(oRecord.getValidationElements().back()->getName(), "copy");

    // Swap exchanges the records, each model keeps its own.
    pList->Swap(pList->Get(0), pList->Get(1));
    EXPECT_EQ(Names(*pList), (std::vector<std::string>{"y", "x", "Unnamed_ValidationElement", "copy"}));
    // The order in the record has changed along with that of the models, so both sides still
    // agree.
    EXPECT_EQ(oRecord.getValidationElements()[0]->getName(), "y");
}

TEST(CommandOptionsModel, DefaultsPropertiesAndSharedViews)
{
    const auto pOptions = std::make_shared<cCommandOptionsModel>("ignored");
    EXPECT_EQ(pOptions->GetName(), "");
    EXPECT_FALSE(pOptions->GetSuppressvalidation());
    EXPECT_FALSE(pOptions->GetSuppressreferencegeneration());
    EXPECT_EQ(pOptions->GetCommandDomain(), "");
    // The fallback appears only in GetObjectName; GetName above gives the empty string.
    EXPECT_EQ(pOptions->GetObjectName(), "Unnamed_CommandOptions");
    EXPECT_EQ(pOptions->GetMetaType(), "CommandOptions");
    EXPECT_EQ(pOptions->CountProperties(), 4u);
    EXPECT_EQ(MetaNames(*pOptions), (std::vector<std::string>{"Name", "Suppressvalidation",
                                                              "Suppressreferencegeneration", "CommandDomain"}));
    EXPECT_EQ(MetaTypes(*pOptions), (std::vector<vexo_util::tVariantType>{vexo_util::VT_String, vexo_util::VT_Bool,
                                                                        vexo_util::VT_Bool, vexo_util::VT_String}));

    EXPECT_EQ(pOptions->SetProperty(0, vexo_util::cVariant("opts")), ERR_NOERROR);
    EXPECT_EQ(pOptions->SetProperty(1, vexo_util::cVariant(true)), ERR_NOERROR);
    // An integer is accepted for a flag and converted: 1 is stored as true and reads back as
    // VT_Bool.
    EXPECT_EQ(pOptions->SetProperty(2, vexo_util::cVariant(tInt32(1))), ERR_NOERROR);
    EXPECT_EQ(pOptions->SetProperty(3, vexo_util::cVariant("FILTERGRAPH_CONFIG")), ERR_NOERROR);
    EXPECT_EQ(pOptions->GetObjectName(), "opts");
    EXPECT_TRUE(pOptions->GetSuppressvalidation());
    EXPECT_TRUE(pOptions->GetSuppressreferencegeneration());
    vexo_util::cVariant oFlag;
    ASSERT_EQ(pOptions->GetProperty(2, oFlag), ERR_NOERROR);
    EXPECT_EQ(oFlag.GetType(), vexo_util::VT_Bool);
    EXPECT_EQ(Property(*pOptions, 3), "FILTERGRAPH_CONFIG");

    vexo_util::cVariant oKept("kept");
    EXPECT_EQ(pOptions->GetProperty(4, oKept), ERR_NOT_FOUND);
    EXPECT_EQ(ant::TextOf(oKept), "kept");
    EXPECT_EQ(Text(pOptions->SetProperty(4, vexo_util::cVariant("x"))), "Property not found");
    // As with the elements, the empty value is noticed before the unknown index 4.
    EXPECT_EQ(pOptions->SetProperty(4, vexo_util::cVariant()), ERR_EMPTY);

    // Two views onto one record.
    CommandOptions oRecord;
    // Both models work on oRecord itself and keep no fields of their own, so a write through one
    // is read through the other. The record is declared before them and so outlives both.
    const auto pFirst = std::make_shared<cCommandOptionsModel>(&oRecord, nullptr, std::weak_ptr<IModelRepository>());
    const auto pSecond = std::make_shared<cCommandOptionsModel>(&oRecord, nullptr, std::weak_ptr<IModelRepository>());
    pFirst->SetCommandDomain("SYSTEM_CONFIG");
    pSecond->SetSuppressvalidation(true);
    EXPECT_EQ(pSecond->GetCommandDomain(), "SYSTEM_CONFIG");
    EXPECT_TRUE(pFirst->GetSuppressvalidation());

    // A model may be made without a record. Reads then give defaults, and SetName is dropped
    // without harm to the model.
    const auto pUnbound = std::make_shared<cCommandOptionsModel>(nullptr, nullptr, std::weak_ptr<IModelRepository>());
    EXPECT_EQ(pUnbound->GetObjectName(), "Unnamed_CommandOptions");
    pUnbound->SetName("x");
    EXPECT_EQ(pUnbound->GetName(), "");
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
