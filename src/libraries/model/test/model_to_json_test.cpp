// Export of model trees to JSON and the clipboard operations.
#include "model_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace vexo::model;
using namespace vexo::model::ant;
using namespace vexo::model::iron;
using vexo::model::test::cFakeModel;
using vexo::model::test::cTestListModel;
using vexo::model::test::Text;

namespace
{

/// A model whose document text is fixed.
class cFixedTextModel final : public cBaseModel
{
public:
    // Stores the parent only as a raw pointer and does not enter itself into it. The caller still
    // has to pass the new model to AddChild or AddModel, and the parent has to outlive it.
    cFixedTextModel(std::string strName, IModel* pParent, std::string strMetaType, std::string strText)
        : cBaseModel(pParent, std::weak_ptr<IModelRepository>()), m_strName(std::move(strName)),
          m_strMetaType(std::move(strMetaType)), m_strText(std::move(strText))
    {
    }
    std::string GetObjectName() override { return m_strName; }
    tVoid* GetData() override { return nullptr; }
    tVoid SetData(tVoid*) override {}
    std::string GetMetaType() const override { return m_strMetaType; }
    // Ignores the white list and leaves the visited list untouched. Whatever text the test chose,
    // even an empty or malformed one, reaches the parent's export unchanged. The using declaration
    // below is needed because this override would otherwise hide the other Serialize overloads of
    // the base.
    std::string Serialize(const std::vector<std::string>&, std::vector<IModel*>&) override { return m_strText; }
    using cBaseModel::Serialize;

private:
    std::string m_strName;
    std::string m_strMetaType;
    std::string m_strText;
};

/// A model whose text is its base text after @p fnEdit.
class cEditedTextModel final : public cBaseModel
{
public:
    cEditedTextModel(IModel* pParent, std::function<tVoid(std::string&)> fnEdit)
        : cBaseModel(pParent, std::weak_ptr<IModelRepository>()), m_fnEdit(std::move(fnEdit))
    {
    }
    // The parent uses this name as the JSON key, so the expected documents look for the child
    // under "edited".
    std::string GetObjectName() override { return "edited"; }
    tVoid* GetData() override { return nullptr; }
    tVoid SetData(tVoid*) override {}
    // The edits depend on this value: one searches the text for "E" in quotes, another opens the
    // document member "E". Changing it here means changing those edits and the expected child
    // bodies too.
    std::string GetMetaType() const override { return "E"; }
    std::string Serialize(const std::vector<std::string>& vecWhiteList, std::vector<IModel*>& vecVisited) override
    {
        // The base builds its complete text first and the edit runs on the finished string. What
        // the caller receives can therefore differ from anything the base produced or kept while
        // serializing.
        std::string strText = cBaseModel::Serialize(vecWhiteList, vecVisited);
        m_fnEdit(strText);
        return strText;
    }
    using cBaseModel::Serialize;

private:
    std::function<tVoid(std::string&)> m_fnEdit;
};

// The outcome of a call that should throw, reduced to two values that compare easily.
struct tThrown
{
    tInt32 nCode;
    std::string strText;
};

// Runs a call and turns a thrown tResult into its code and its text without the position
// annotation, so expectations do not depend on source positions. The return value of the call is
// dropped. An exception of another type is not caught here and ends the test as a failure.
template <typename FN>
tThrown Thrown(FN&& fnCall)
{
    try
    {
        fnCall();
    }
    catch (const tResult& oResult)
    {
        return {oResult.GetErrorCode().value, Text(oResult)};
    }
    // Reached only when the call returned normally. The text differs from the expected messages,
    // so a missing exception shows up as a readable mismatch.
    return {0, "nothing thrown"};
}

// Makes a model without parent and repository, to serve as the root of a tree or as a list
// element. The returned pointer is its only owner until it is added somewhere.
std::shared_ptr<cFakeModel> Element(const std::string& strName, const std::string& strMetaType)
{
    return std::make_shared<cFakeModel>(strName, nullptr, std::weak_ptr<IModelRepository>(), strMetaType);
}

} // namespace

TEST(ModelToJson, OneElementWithPropertiesInKeyOrder)
{
    // The properties are added as "a", then "Z", but expected the other way round: keys are sorted
    // by byte value, so "MetaType" (M is 0x4D) comes before "Z" (0x5A) and "a" (0x61).
    auto pModel = Element("e", "T");
    pModel->AddProperty("a", vexo_util::cVariant(tInt32(1)));
    pModel->AddProperty("Z", vexo_util::cVariant(true));
    // Serialize puts the body under a key taken from the meta type, while ModelToJsonHelper
    // returns the bare body. Both are compared as raw strings, which also pins the indentation of
    // four spaces and the absence of a final line break.
    EXPECT_EQ(pModel->Serialize({}), "{\n"
                                     "    \"T\": {\n"
                                     "        \"MetaType\": \"T\",\n"
                                     "        \"Z\": true,\n"
                                     "        \"a\": 1\n"
                                     "    }\n"
                                     "}");
    EXPECT_EQ(cModelSerializationUtils::ModelToJsonHelper(*pModel, {}),
              "{\n    \"MetaType\": \"T\",\n    \"Z\": true,\n    \"a\": 1\n}");
}

TEST(ModelToJson, PropertyValuesByType)
{
    auto pModel = Element("e", "T");
    pModel->AddProperty("b", vexo_util::cVariant(false));
    pModel->AddProperty("i", vexo_util::cVariant(tInt32(-3)));
    // 4000000000 is above the largest signed 32-bit value, 2147483647, so it would come out
    // negative if the export went through a signed 32-bit integer.
    pModel->AddProperty("u", vexo_util::cVariant(tUInt32(4000000000u)));
    pModel->AddProperty("d", vexo_util::cVariant(tFloat64(2.5)));
    // A 64-bit integer is expected as the string "9", not as a number, unlike the 32-bit values
    // above.
    pModel->AddProperty("l", vexo_util::cVariant(tInt64(9)));
    pModel->AddProperty("s", vexo_util::cVariant("x\xc3\xa4"));
    // Comparing parsed documents ignores key order and layout, but it cannot tell a raw character
    // from its escaped form. That is why the text itself is searched as well.
    const nlohmann::json oBody = nlohmann::json::parse(cModelSerializationUtils::ModelToJsonHelper(*pModel, {}));
    EXPECT_EQ(oBody, nlohmann::json::parse(R"({"MetaType":"T","b":false,"i":-3,"u":4000000000,"d":2.5,"l":"9","s":"xä"})"));
    // Characters outside ASCII are written as they are.
    EXPECT_NE(cModelSerializationUtils::ModelToJsonHelper(*pModel, {}).find("x\xc3\xa4"), std::string::npos);
}

TEST(ModelToJson, AFailingPropertyReadKeepsTheDescribedValue)
{
    auto pModel = Element("e", "T");
    pModel->AddProperty("p", vexo_util::cVariant(tInt32(5)));
    // GetProperty now fails for index 0, while GetPropertiesMeta still hands out the stored value
    // 5. The export has to fall back to that value instead of dropping the property or failing.
    pModel->m_nFailingRead = 0;
    EXPECT_EQ(nlohmann::json::parse(cModelSerializationUtils::ModelToJsonHelper(*pModel, {}))["p"], 5);
}

TEST(ModelToJson, ChildrenByWhiteListPropertiesAlways)
{
    auto pRoot = Element("root", "R");
    pRoot->AddProperty("prop", vexo_util::cVariant(tInt32(1)));
    // The child's name and meta type differ on purpose. The white list entry "runners" below
    // matches the name, and the name is also the JSON key.
    cFakeModel::Child(pRoot, "runners", "runner_list")->AddProperty("n", vexo_util::cVariant(tInt32(2)));
    cFakeModel::Child(pRoot, "secret", "S");
    // A child with an empty meta type is left out even when the white list is empty, so "untyped"
    // appears in neither expected document.
    cFakeModel::Child(pRoot, "untyped");
    const nlohmann::json oAll = nlohmann::json::parse(cModelSerializationUtils::ModelToJsonHelper(*pRoot, {}));
    EXPECT_EQ(oAll, nlohmann::json::parse(R"({"MetaType":"R","prop":1,
        "runners":{"MetaType":"runner_list","n":2},"secret":{"MetaType":"S"}})"));
    // An empty white list lets every typed child through, a filled one only those it names.
    // Properties are not filtered: "prop" and the nested "n" stay although neither is listed.
    const nlohmann::json oListed =
        nlohmann::json::parse(cModelSerializationUtils::ModelToJsonHelper(*pRoot, {"runners"}));
    EXPECT_EQ(oListed, nlohmann::json::parse(R"({"MetaType":"R","prop":1,"runners":{"MetaType":"runner_list","n":2}})"));
}

TEST(ModelToJson, AChildWithAnEmptyTextIsNull)
{
    auto pRoot = Element("root", "R");
    // An empty text counts as "no content" and does not fail the export, in contrast to a text
    // that is present but cannot be parsed.
    pRoot->AddChild(std::make_shared<cFixedTextModel>("empty", pRoot.get(), "E", ""));
    EXPECT_EQ(nlohmann::json::parse(cModelSerializationUtils::ModelToJsonHelper(*pRoot, {}))["empty"], nullptr);
}

TEST(ModelToJson, ListsBecomeArraysWithoutEmptyElements)
{
    auto pRoot = Element("root", "R");
    auto pList = std::make_shared<cTestListModel>("items", pRoot.get());
    pRoot->AddChild(pList);
    auto pFirst = Element("a", "E");
    pFirst->AddProperty("v", vexo_util::cVariant(tInt32(1)));
    pList->AddModel(pFirst);
    auto pHolder = Element("holder", "H");
    // The reference has no target and so no content. It must vanish from the array instead of
    // leaving a null: three entries go in, two come out. Its parent is a separate holder, which
    // has to stay alive because only its address is passed.
    pList->AddModel(std::make_shared<ant::cRefModelProperty<IModel>>("unresolved", pHolder.get()));
    pList->AddModel(Element("b", "E"));
    // The white list filters the list itself, never its elements.
    const nlohmann::json oBody = nlohmann::json::parse(cModelSerializationUtils::ModelToJsonHelper(*pRoot, {"items"}));
    // A list is written as a plain array under its name, with no "MetaType" of its own, and the
    // names "a" and "b" of its elements do not appear.
    EXPECT_EQ(oBody, nlohmann::json::parse(R"({"MetaType":"R","items":[{"MetaType":"E","v":1},{"MetaType":"E"}]})"));
    EXPECT_EQ(nlohmann::json::parse(cModelSerializationUtils::ModelToJsonHelper(*pRoot, {"none"})),
              nlohmann::json::parse(R"({"MetaType":"R"})"));
    // ListToJson wraps the same array in an object with the list's name as its one key. This is
    // the form that InsertOrCreateWithArray takes as input.
    EXPECT_EQ(cModelSerializationUtils::ListToJson(*pList, {}),
              "{\n    \"items\": [\n        {\n            \"MetaType\": \"E\",\n            \"v\": 1\n        },\n"
              "        {\n            \"MetaType\": \"E\"\n        }\n    ]\n}");
}

TEST(ModelToJson, AReferenceToAnElementWrittenEarlierIsLeftOut)
{
    // Three references are tried: "back" points to a child that is already written, "out" to an
    // element outside the tree and "self" to the root being written. Only "out" may appear, with
    // the body of its target. Leaving out "self" also keeps the export from recursing without end.
    auto pRoot = Element("root", "R");
    auto pChild = cFakeModel::Child(pRoot, "child", "C");
    // Constructing the reference with a parent is enough to attach it. There is no AddChild call,
    // yet "out" shows up in the result.
    auto pBack = std::make_shared<ant::cRefModelProperty<IModel>>("back", pRoot.get());
    pBack->Set(pChild);
    auto pElsewhere = Element("other", "O");
    auto pOut = std::make_shared<ant::cRefModelProperty<IModel>>("out", pRoot.get());
    pOut->Set(pElsewhere);
    auto pSelf = std::make_shared<ant::cRefModelProperty<IModel>>("self", pRoot.get());
    pSelf->Set(pRoot);
    const nlohmann::json oBody = nlohmann::json::parse(cModelSerializationUtils::ModelToJsonHelper(*pRoot, {}));
    EXPECT_EQ(oBody, nlohmann::json::parse(R"({"MetaType":"R","child":{"MetaType":"C"},"out":{"MetaType":"O"}})"));
}

TEST(ModelToJson, NameCollisionsFailTheExport)
{
    struct tCase
    {
        const char* strName;
        // Fills a fresh root, so that no case inherits children from the one before.
        std::function<tVoid(const std::shared_ptr<cFakeModel>&)> fnBuild;
    };
    const std::vector<tCase> vecCases = {
        {"two children of one name",
         [](const std::shared_ptr<cFakeModel>& pRoot)
         {
             // The meta types differ to show that the name alone decides about a collision.
             cFakeModel::Child(pRoot, "twin", "A");
             cFakeModel::Child(pRoot, "twin", "B");
         }},
        {"a child named like a property",
         [](const std::shared_ptr<cFakeModel>& pRoot)
         {
             // Properties and children share the keys of one JSON object, so a child can collide
             // with a property, and equally with the "MetaType" entry that the export writes
             // itself.
             pRoot->AddProperty("name", vexo_util::cVariant("x"));
             cFakeModel::Child(pRoot, "name", "A");
         }},
        {"a child named MetaType", [](const std::shared_ptr<cFakeModel>& pRoot) { cFakeModel::Child(pRoot, "MetaType", "A"); }},
        {"a collision below the root",
         [](const std::shared_ptr<cFakeModel>& pRoot)
         {
             // The collision arises while a nested child is exported. Code and text must reach the
             // outer caller as they are, not wrapped in an error about the child "middle".
             auto pMiddle = cFakeModel::Child(pRoot, "middle", "M");
             cFakeModel::Child(pMiddle, "twin", "A");
             cFakeModel::Child(pMiddle, "twin", "B");
         }},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        auto pRoot = Element("root", "R");
        sCase.fnBuild(pRoot);
        const tThrown sThrown = Thrown([&] { cModelSerializationUtils::ModelToJsonHelper(*pRoot, {}); });
        EXPECT_EQ(sThrown.nCode, ERR_UNEXPECTED.error_code);
        EXPECT_EQ(sThrown.strText, "Found empty object name");
    }
    // Null, an empty object or an empty array may be overwritten.
    auto pRoot = Element("root", "R");
    pRoot->AddChild(std::make_shared<cFixedTextModel>("slot", pRoot.get(), "E", ""));
    // By name this is a second "slot" child, but the first one had an empty text and left only
    // null under the key. The body of this one takes its place.
    cFakeModel::Child(pRoot, "slot", "A");
    EXPECT_EQ(nlohmann::json::parse(cModelSerializationUtils::ModelToJsonHelper(*pRoot, {}))["slot"],
              nlohmann::json::parse(R"({"MetaType":"A"})"));
}

TEST(ModelToJson, BrokenChildTextsFailTheExport)
{
    auto pRoot = Element("root", "R");
    pRoot->AddChild(std::make_shared<cFixedTextModel>("broken", pRoot.get(), "B", "{not json"));
    tThrown sThrown = Thrown([&] { cModelSerializationUtils::ModelToJsonHelper(*pRoot, {}); });
    EXPECT_EQ(sThrown.nCode, ERR_FAILED.error_code);
    // Searching backwards from position 0 can only match at the start, so this is a prefix check.
    // The JSON parser's own message follows the colon and is not pinned.
    EXPECT_EQ(sThrown.strText.rfind("Can not parse the JSON text of child 'broken': ", 0), 0u) << sThrown.strText;

    auto pListRoot = Element("root", "R");
    auto pList = std::make_shared<cTestListModel>("items", pListRoot.get());
    pListRoot->AddChild(pList);
    // The same failure inside a list is reported with the word "element" instead of "child", which
    // tells the two paths apart.
    pList->AddModel(std::make_shared<cFixedTextModel>("bad", pList.get(), "B", "[1,"));
    sThrown = Thrown([&] { cModelSerializationUtils::ModelToJsonHelper(*pListRoot, {}); });
    EXPECT_EQ(sThrown.nCode, ERR_FAILED.error_code);
    EXPECT_EQ(sThrown.strText.rfind("Can not parse the JSON text of element 'bad': ", 0), 0u) << sThrown.strText;

    auto pInvalid = Element("root", "R");
    // The bytes 0xFF and 0xFE never occur in UTF-8. The JSON library refuses to print such a
    // string, and its exception surfaces as the general ERR_UNEXPECTED rather than as a parse
    // failure of a child.
    pInvalid->AddProperty("text", vexo_util::cVariant("\xff\xfe"));
    sThrown = Thrown([&] { cModelSerializationUtils::ModelToJsonHelper(*pInvalid, {}); });
    EXPECT_EQ(sThrown.nCode, ERR_UNEXPECTED.error_code);
    EXPECT_EQ(sThrown.strText, "Something terrible happened!");
}

TEST(ModelToJson, TheParentReadsTheTextThatTheChildGaveBack)
{
    // Exported from within the last edit below, which captures this pointer by reference, so it
    // has to live as long as the cases.
    auto pOther = Element("other", "O");
    struct tCase
    {
        const char* strWhat;
        std::function<tVoid(std::string&)> fnEdit;
        const char* strChild;
    };
    // Each edit acts between the base's work and the parent's reading, and the parent must follow
    // the returned string. "changed in place" replaces the last "E" in quotes, the MetaType value,
    // by "F": the outer key and the text length stay the same, so neither reveals the change.
    // "after another export" leaves the text alone but runs a whole unrelated export at that
    // moment, which must not disturb the one in progress.
    const std::vector<tCase> vecCases = {
        {"unchanged", [](std::string&) {}, R"({"MetaType":"E"})"},
        {"changed in place", [](std::string& strText) { strText[strText.rfind("\"E\"") + 1] = 'F'; },
         R"({"MetaType":"F"})"},
        {"printed anew",
         [](std::string& strText)
         {
             // The text carries its body under the meta type key, so the new member has to go into
             // "E" to end up in the body that the parent takes over.
             nlohmann::json oDocument = nlohmann::json::parse(strText);
             oDocument["E"]["added"] = true;
             strText = cSerializationHelpers::Print(oDocument);
         },
         R"({"MetaType":"E","added":true})"},
        {"after another export",
         [&](std::string&) { cModelSerializationUtils::ModelToJsonHelper(*pOther, {}); }, R"({"MetaType":"E"})"},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strWhat);
        auto pRoot = Element("root", "R");
        auto pMiddle = cFakeModel::Child(pRoot, "middle", "M");
        // The edited model is placed twice, as a child two levels below the root and as a list
        // element, because both places read the returned text.
        pMiddle->AddChild(std::make_shared<cEditedTextModel>(pMiddle.get(), sCase.fnEdit));
        auto pList = std::make_shared<cTestListModel>("items", pRoot.get());
        pRoot->AddChild(pList);
        pList->AddModel(std::make_shared<cEditedTextModel>(pList.get(), sCase.fnEdit));
        const nlohmann::json oChild = nlohmann::json::parse(sCase.strChild);
        // In nlohmann initializer lists, braces whose entries are all pairs starting with a string
        // become an object, other braces an array. The inner braces around oChild therefore make
        // an array of one element.
        const nlohmann::json oExpected = {
            {"MetaType", "R"}, {"middle", {{"MetaType", "M"}, {"edited", oChild}}}, {"items", {oChild}}};
        // The second run uses the same models, so nothing left over from the first may change the
        // result. The edit again has to start from a fresh base text.
        for (int nRun = 0; nRun < 2; ++nRun)
        {
            EXPECT_EQ(nlohmann::json::parse(cModelSerializationUtils::ModelToJsonHelper(*pRoot, {})), oExpected);
        }
        // Exports the list directly, without a parent reading it as a child, and expects the same
        // element bodies.
        EXPECT_EQ(nlohmann::json::parse(cModelSerializationUtils::ListToJson(*pList, {})),
                  (nlohmann::json{{"items", {oChild}}}));
    }
}

TEST(ModelToJson, TryCatchReturnPassesResultsAndReplacesOtherExceptions)
{
    EXPECT_EQ(cSerializationHelpers::ModelSerializationTryCatchReturn([] { return std::string("text"); }), "text");
    // A tResult passes through with its own code and text. The remaining constructor arguments are
    // position data, which Text() cuts off before the comparison.
    tThrown sThrown = Thrown([] { cSerializationHelpers::ModelSerializationTryCatchReturn([]() -> std::string { throw tResult(ERR_NOT_FOUND, "kept", 1, "f", "g"); }); });
    EXPECT_EQ(sThrown.nCode, ERR_NOT_FOUND.error_code);
    EXPECT_EQ(sThrown.strText, "kept");
    // Any detail of a foreign exception is lost: the caller sees only the general code and text.
    sThrown = Thrown([] { cSerializationHelpers::ModelSerializationTryCatchReturn([]() -> std::string { throw std::bad_alloc(); }); });
    EXPECT_EQ(sThrown.nCode, ERR_UNEXPECTED.error_code);
    EXPECT_EQ(sThrown.strText, "Something terrible happened!");
}

TEST(ModelToJson, TheCopyPasteWhiteList)
{
    // The vector comparison is sensitive to order, so adding, removing or moving an entry requires
    // a change here too.
    EXPECT_EQ(cModelSerializationUtils::WHITE_LIST_COPY_PASTE,
              (std::vector<std::string>{"input_pins", "output_pins", "runners", "binding_servers", "binding_clients",
                                        "base_properties", "properties", "layout_properties", "boundary",
                                        "connections", "source_connector_path", "destination_connector_path"}));
}

TEST(ModelToJsonClipboard, InsertOrCreateWithObject)
{
    const std::string strA = R"({"MetaType":"filter","name":"a"})";
    const std::string strB = R"({"MetaType":"filter","name":"b"})";
    // With an empty target text a new document is created, and even a single object is put into an
    // array. The result then serves as target of the next call, which appends behind the first
    // entry.
    const std::string strFirst = cModelSerializationUtils::InsertOrCreateWithObject(strA, "components", "");
    EXPECT_EQ(nlohmann::json::parse(strFirst), nlohmann::json::parse(R"({"components":[{"MetaType":"filter","name":"a"}]})"));
    const std::string strSecond = cModelSerializationUtils::InsertOrCreateWithObject(strB, "components", strFirst);
    EXPECT_EQ(nlohmann::json::parse(strSecond)["components"].size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(strSecond)["components"][1]["name"], "b");

    // With an empty key the object's "MetaType" value, here "filter", becomes the key.
    EXPECT_EQ(nlohmann::json::parse(cModelSerializationUtils::InsertOrCreateWithObject(strA, "", "")),
              nlohmann::json::parse(R"({"filter":[{"MetaType":"filter","name":"a"}]})"));
    // An empty key also means replace instead of append: the old array [1,2] is gone afterwards,
    // while the unrelated member "x" survives.
    EXPECT_EQ(nlohmann::json::parse(cModelSerializationUtils::InsertOrCreateWithObject(strB, "", R"({"filter":[1,2],"x":3})")),
              nlohmann::json::parse(R"({"filter":[{"MetaType":"filter","name":"b"}],"x":3})"));
    // An object found under a named key is first turned into an array holding it, so {"k":1}
    // becomes entry 0 and the new object entry 1.
    EXPECT_EQ(nlohmann::json::parse(cModelSerializationUtils::InsertOrCreateWithObject(strB, "one", R"({"one":{"k":1}})")),
              nlohmann::json::parse(R"({"one":[{"k":1},{"MetaType":"filter","name":"b"}]})"));
}

TEST(ModelToJsonClipboard, InsertOrCreateWithArray)
{
    const std::string strList = R"({"connections":[{"MetaType":"c","n":1},{"MetaType":"c","n":2}]})";
    // The elements are appended one by one, not as a nested array: "k" grows from one entry to
    // three.
    EXPECT_EQ(nlohmann::json::parse(cModelSerializationUtils::InsertOrCreateWithArray(strList, "k", R"({"k":["x"]})")),
              nlohmann::json::parse(R"({"k":["x",{"MetaType":"c","n":1},{"MetaType":"c","n":2}]})"));
    // With an empty key the name of the source's first member, "connections", is used.
    EXPECT_EQ(nlohmann::json::parse(cModelSerializationUtils::InsertOrCreateWithArray(strList, "", "")),
              nlohmann::json::parse(strList));
    EXPECT_EQ(nlohmann::json::parse(cModelSerializationUtils::InsertOrCreateWithArray(strList, "mine", "")),
              nlohmann::json::parse(R"({"mine":[{"MetaType":"c","n":1},{"MetaType":"c","n":2}]})"));
    // Under an empty key even the number 7 is simply replaced. Under a named key a primitive value
    // is an error.
    EXPECT_EQ(nlohmann::json::parse(cModelSerializationUtils::InsertOrCreateWithArray(strList, "", R"({"connections":7,"y":1})")),
              nlohmann::json::parse(R"({"connections":[{"MetaType":"c","n":1},{"MetaType":"c","n":2}],"y":1})"));
    EXPECT_EQ(nlohmann::json::parse(cModelSerializationUtils::InsertOrCreateWithArray(strList, "o", R"({"o":{"z":0}})")),
              nlohmann::json::parse(R"({"o":[{"z":0},{"MetaType":"c","n":1},{"MetaType":"c","n":2}]})"));
}

TEST(ModelToJsonClipboard, TheClipboardTextOfComponentsAndConnections)
{
    auto pGraph = Element("graph", "graph");
    auto pConnections = std::make_shared<cTestListModel>("connections", pGraph.get());
    pGraph->AddChild(pConnections);
    auto pConnection = Element("c1", "connection");
    pConnection->AddProperty("source", vexo_util::cVariant("a.out"));
    pConnections->AddModel(pConnection);
    std::string strClipboard;
    for (const char* strName : {"a", "b"})
    {
        auto pFilter = Element(strName, "filter");
        pFilter->AddProperty("name", vexo_util::cVariant(strName));
        // The white list applies to children only, so the property "name" is copied although it is
        // not listed. The first pass starts from an empty clipboard and creates "components", the
        // second appends to it.
        strClipboard = cModelSerializationUtils::InsertOrCreateWithObject(
            cModelSerializationUtils::ModelToJsonHelper(*pFilter, cModelSerializationUtils::WHITE_LIST_COPY_PASTE),
            "components", strClipboard);
    }
    // The empty key matters here. The clipboard has content but no "connections" member yet, and a
    // named key that is missing from a filled target fails, while an empty key adds the member
    // under the list's own name.
    strClipboard = cModelSerializationUtils::InsertOrCreateWithArray(
        cModelSerializationUtils::ListToJson(*pConnections, {}), "", strClipboard);
    EXPECT_EQ(nlohmann::json::parse(strClipboard), nlohmann::json::parse(R"({
        "components":[{"MetaType":"filter","name":"a"},{"MetaType":"filter","name":"b"}],
        "connections":[{"MetaType":"connection","source":"a.out"}]})"));
}

TEST(ModelToJsonClipboard, TheErrorsOfTheInsertOperations)
{
    struct tCase
    {
        const char* strName;
        std::function<std::string()> fnCall;
        tInt32 nCode;
        std::string strText;
    };
    const std::string strObject = R"({"MetaType":"f"})";
    const std::string strList = R"({"l":[1]})";
    // The codes fall into three groups. ERR_INVALID_ARG means the inserted text parses but has the
    // wrong shape, ERR_FAILED that the target offers no usable place, and ERR_UNEXPECTED replaces
    // errors met while reading the JSON. The MetaType cases pass an empty key because only then is
    // the key taken from the object. In "too deep" the target is well-formed, yet 300 nested
    // arrays are refused like an unreadable text, so the nesting depth is limited.
    const std::vector<tCase> vecCases = {
        {"object: missing key", [&] { return cModelSerializationUtils::InsertOrCreateWithObject(strObject, "k", R"({"x":[]})"); },
         ERR_FAILED.error_code, "Element to append to not found"},
        {"object: primitive key", [&] { return cModelSerializationUtils::InsertOrCreateWithObject(strObject, "k", R"({"k":1})"); },
         ERR_FAILED.error_code, "Can not be used with primitive types"},
        {"array: missing key", [&] { return cModelSerializationUtils::InsertOrCreateWithArray(strList, "k", R"({"x":[]})"); },
         ERR_FAILED.error_code, "Element to append to not found"},
        {"array: primitive key", [&] { return cModelSerializationUtils::InsertOrCreateWithArray(strList, "k", R"({"k":"s"})"); },
         ERR_FAILED.error_code, "Can not be used with primitive types"},
        {"object: invalid text", [&] { return cModelSerializationUtils::InsertOrCreateWithObject("{", "k", ""); },
         ERR_UNEXPECTED.error_code, "Something terrible happened!"},
        {"object: invalid target", [&] { return cModelSerializationUtils::InsertOrCreateWithObject(strObject, "k", "]"); },
         ERR_UNEXPECTED.error_code, "Something terrible happened!"},
        {"object: no MetaType", [&] { return cModelSerializationUtils::InsertOrCreateWithObject(R"({"a":1})", "", ""); },
         ERR_UNEXPECTED.error_code, "Something terrible happened!"},
        {"object: MetaType no text", [&] { return cModelSerializationUtils::InsertOrCreateWithObject(R"({"MetaType":1})", "", ""); },
         ERR_UNEXPECTED.error_code, "Something terrible happened!"},
        {"object: not an object", [&] { return cModelSerializationUtils::InsertOrCreateWithObject("[1]", "k", ""); },
         ERR_INVALID_ARG.error_code, "Only a JSON object can be inserted"},
        {"array: first member no array", [&] { return cModelSerializationUtils::InsertOrCreateWithArray(R"({"l":1})", "", ""); },
         ERR_INVALID_ARG.error_code, "Only an object whose first member is an array can be inserted"},
        {"array: not an object", [&] { return cModelSerializationUtils::InsertOrCreateWithArray("[]", "", ""); },
         ERR_INVALID_ARG.error_code, "Only an object whose first member is an array can be inserted"},
        {"target: no object", [&] { return cModelSerializationUtils::InsertOrCreateWithObject(strObject, "", "[]"); },
         ERR_FAILED.error_code, "Element to append to not found"},
        {"too deep", [&] { return cModelSerializationUtils::InsertOrCreateWithObject(strObject, "k", std::string(300, '[') + std::string(300, ']')); },
         ERR_UNEXPECTED.error_code, "Something terrible happened!"},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strName);
        // The code alone would not separate the cases, since several share one, so the text is
        // compared as well.
        const tThrown sThrown = Thrown(sCase.fnCall);
        EXPECT_EQ(sThrown.nCode, sCase.nCode);
        EXPECT_EQ(sThrown.strText, sCase.strText);
    }
}
