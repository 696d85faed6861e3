// A configuration file on disk through the whole model: load, change, save,
// reload, export and search; then a directory of such files in a container.
#include "model_test_support.h"

#include <gtest/gtest.h>

using namespace vexo::model;
using namespace vexo::model::ant;
using namespace vexo::model::iron;
using namespace vexo::model::test;

namespace
{

// Two filters whose names both end in "er", which the search relies on. In the reader, rate stands
// before enabled, and the test addresses the two by index in that order.
const std::string s_strBody =
    "\n  <element name=\"filters\" meta_type=\"filter_list\">\n"
    "    <element name=\"reader\" meta_type=\"filter\">\n"
    "      <property name=\"rate\" type=\"uint32\">10</property>\n"
    "      <property name=\"enabled\" type=\"bool\">false</property>\n"
    "      <element name=\"input_pins\" meta_type=\"pins\"/>\n"
    "    </element>\n"
    "    <element name=\"writer\" meta_type=\"filter\">\n"
    "      <property name=\"rate\" type=\"uint32\">20</property>\n"
    "    </element>\n"
    "  </element>\n";

} // namespace

TEST(ModelEndToEnd, LoadChangeSaveReloadExportAndSearch)
{
    cTemporaryDirectory oDirectory;
    const std::string strPath = oDirectory.File("graph.vexotest");
    WriteTextFile(strPath, TestDocument("graph", s_strBody));

    auto pRepository = std::make_shared<cTestModelRepository>();
    auto pSink = std::make_shared<cRecordingSink>();
    // Registered before the load, so the sink sees everything from there on. The repository needs
    // to be told of it only once, and pSink keeps it alive to the end of the test.
    pRepository->RegisterEventSink(pSink);
    ASSERT_EQ(pRepository->Load(strPath, false), ERR_NOERROR);
    // Taken before the first change, so the comparison below shows that a changed property deep in
    // the tree reaches the hash of the root.
    const std::size_t nLoadedHash = pRepository->GetModel()->GetHash();

    std::shared_ptr<IModel> pReader;
    ASSERT_EQ(pRepository->FindObject(cModelPath("graph/filters/reader"), pReader), ERR_NOERROR);
    // Index 0 is rate and index 1 is enabled. The cast gives the variant the type the file
    // declares for rate, uint32.
    ASSERT_EQ(pReader->SetProperty(0, vexo_util::cVariant(tUInt32(250))), ERR_NOERROR);
    ASSERT_EQ(pReader->SetProperty(1, vexo_util::cVariant(true)), ERR_NOERROR);
    EXPECT_NE(pRepository->GetModel()->GetHash(), nLoadedHash);
    ASSERT_EQ(pRepository->Save(""), ERR_NOERROR);

    // A second repository reads the file afresh, so the comparison is with what was written and
    // not with models still in memory.
    auto pReloaded = std::make_shared<cTestModelRepository>();
    ASSERT_EQ(pReloaded->Load(strPath, false), ERR_NOERROR);
    EXPECT_EQ(pReloaded->GetModel()->GetHash(), pRepository->GetModel()->GetHash());
    // Equal hashes alone could be a coincidence, so the two trees are compared as well.
    EXPECT_TRUE(cModelUtil::CompareModel(pRepository->GetModel(), pReloaded->GetModel()));

    std::shared_ptr<IModel> pFilters;
    ASSERT_EQ(pReloaded->FindObject(cModelPath("graph/filters"), pFilters), ERR_NOERROR);
    // Serializing is a separate interface that a model may lack, in which case the cast gives
    // null.
    auto* pSerializable = dynamic_cast<ISerializableModel*>(pFilters.get());
    ASSERT_NE(pSerializable, nullptr);
    // The keys stand in byte order and not in the order of the file: enabled comes before rate,
    // and the capital M puts MetaType first. The values 250 and true are the changed ones, while
    // the writer keeps its 20.
    EXPECT_EQ(cModelSerializationUtils::ModelToJsonHelper(*pSerializable, {}),
              "{\n"
              "    \"MetaType\": \"filter_list\",\n"
              "    \"reader\": {\n"
              "        \"MetaType\": \"filter\",\n"
              "        \"enabled\": true,\n"
              "        \"input_pins\": {\n"
              "            \"MetaType\": \"pins\"\n"
              "        },\n"
              "        \"rate\": 250\n"
              "    },\n"
              "    \"writer\": {\n"
              "        \"MetaType\": \"filter\",\n"
              "        \"rate\": 20\n"
              "    }\n"
              "}");

    std::vector<std::shared_ptr<IModel>> vecFilters;
    // The last part of the path is a pattern: ".*er" matches reader and writer, and they come in
    // document order.
    ASSERT_EQ(pReloaded->FindObjectList(cModelPath("graph/filters/.*er"), vecFilters), ERR_NOERROR);
    ASSERT_EQ(vecFilters.size(), 2u);
    EXPECT_EQ(vecFilters[0]->GetObjectName(), "reader");
    EXPECT_EQ(cModelUtil::GetObjectPath(vecFilters[1]).ToString(), "graph/filters/writer");
    // Load, two property changes and a save together give exactly these two codes, in this order.
    EXPECT_EQ(pSink->Codes(), (std::vector<tInt32>{8, 128}));
}

TEST(ModelEndToEnd, AContainerAddsADirectoryOfFiles)
{
    cTemporaryDirectory oDirectory;
    for (const char* strName : {"one", "two", "three"})
    {
        // Each file has an element of the same name, whose owner property holds the file's own
        // name. That way the results of the search can be traced back to their files.
        WriteTextFile(oDirectory.File(std::string(strName) + ".vexotest"),
                      TestDocument(strName, "<element name=\"shared\"><property name=\"owner\">" + std::string(strName) +
                                                "</property></element>"));
    }
    // Lies in the same directory but must not be counted, so the container ends up with 3
    // repositories from 4 files.
    WriteTextFile(oDirectory.File("ignored.txt"), "not a test file");
    auto pContainer = std::make_shared<cTestModelContainer>();
    auto pSink = std::make_shared<cRecordingSink>();
    pContainer->RegisterEventSink(pSink);
    // Events are blocked while the files are added. After unblocking, the one call of EmitUpdate
    // gives the sink a single code for the whole directory.
    pContainer->BlockEvents();
    ASSERT_EQ(pContainer->AddDirectory(oDirectory.GetPath()), ERR_NOERROR);
    pContainer->UnblockEvents();
    pContainer->EmitUpdate();
    EXPECT_EQ(pContainer->CountRepository(), 3u);
    EXPECT_EQ(pSink->Codes(), (std::vector<tInt32>{32}));

    std::vector<std::shared_ptr<IModel>> vecShared;
    // The first part of the path matches the root of any file, so each of the three gives one
    // model.
    ASSERT_EQ(pContainer->FindObjectList(cModelPath(".*/shared"), vecShared), ERR_NOERROR);
    std::vector<std::string> vecOwners;
    for (const std::shared_ptr<IModel>& pModel : vecShared)
    {
        vexo_util::cVariant oOwner;
        pModel->GetProperty(0, oOwner);
        vecOwners.push_back(oOwner.GetStringPtr());
    }
    // The order is that of the names and not the order in which the files were written, which was
    // one, two, three.
    EXPECT_EQ(vecOwners, (std::vector<std::string>{"one", "three", "two"}));
    EXPECT_EQ(cModelSerializationUtils::ListToJson(*pContainer->GetFiles(), {}).find("\"owner\": \"two\"") !=
                  std::string::npos,
              true);
}

namespace
{

/// Every way the test kind names an element and types a property; texts with
/// characters outside ASCII, character references, CDATA and comments.
const std::string s_strEveryFormBody =
    "<element name=\"n\xc3\xa4me\" meta_type=\"m\xc3\xa9ta\">"
    "<property name=\"flag\" type=\"bool\">true</property>"
    "<property name=\"one\" type=\"bool\">1</property>"
    "<property name=\"off\" type=\"bool\">no</property>"
    "<property name=\"i\" type=\"int32\">-42</property>"
    "<property name=\"u\" type=\"uint32\">4000000000</property>"
    "<property name=\"l\" type=\"int64\">-9000000000</property>"
    "<property name=\"d\" type=\"float64\">2.5</property>"
    "<property name=\"t\">a &amp; b<!-- not text --><![CDATA[ <c> ]]>&#x20AC;\xe2\x82\xac</property>"
    "<property name=\"typed\" type=\"text\">x</property>"
    "<property name=\"empty\"/>"
    "<property name=\"mixed\">a<b>c<?pi x?></b>d</property>"
    "<untagged><property name=\"k\" type=\"int32\">7</property><inner meta_type=\"deep\"/></untagged>"
    "<element name=\"plain\"/>"
    "</element>"
    "<element name=\"r&amp;&#x20AC;d\" meta_type=\"x&lt;y\"/>"
    "<element name=\"unwritten\" meta_type=\"\"/>";

} // namespace

// Holds the mapping from file to export in place. An element without a name attribute goes by its
// tag, so untagged and inner keep theirs as key, and one without meta_type has its tag there too:
// plain becomes "element". Of the booleans, "1" reads as true and "no" as false. The element named
// unwritten does not appear at all, and file_version is not in the body but comes from
// TestDocument.
TEST(ModelEndToEnd, TheExportOfALoadedFileStandsByteForByte)
{
    cTemporaryDirectory oDirectory;
    const std::string strPath = oDirectory.File("forms.vexotest");
    WriteTextFile(strPath, TestDocument("forms", s_strEveryFormBody));
    auto pRepository = std::make_shared<cTestModelRepository>();
    ASSERT_EQ(pRepository->Load(strPath, false), ERR_NOERROR);
    // A plain pointer that owns nothing, so pRepository has to hold the model for as long as it is
    // used.
    auto* pRoot = dynamic_cast<ISerializableModel*>(pRepository->GetModel().get());
    ASSERT_NE(pRoot, nullptr);
    // In t, the reference, the CDATA text and both spellings of the euro sign are joined and the
    // comment drops out: "a & b", " <c> " and two euro signs. In mixed, the text of the nested
    // element counts and the processing instruction does not, which gives "acd". The int64 value
    // is written as quoted text, while the uint32 value 4000000000, too large for a signed 32-bit
    // integer, stays a number. One literal is split before its "d", because a hex escape takes in
    // every hex digit that follows it.
    const std::string strExpected = "{\n"
                                    "    \"MetaType\": \"testfile\",\n"
                                    "    \"file_version\": {\n"
                                    "        \"MetaType\": \"file_version\",\n"
                                    "        \"major\": {\n"
                                    "            \"MetaType\": \"major\"\n"
                                    "        },\n"
                                    "        \"minor\": {\n"
                                    "            \"MetaType\": \"minor\"\n"
                                    "        }\n"
                                    "    },\n"
                                    "    \"n\xc3\xa4me\": {\n"
                                    "        \"MetaType\": \"m\xc3\xa9ta\",\n"
                                    "        \"d\": 2.5,\n"
                                    "        \"empty\": \"\",\n"
                                    "        \"flag\": true,\n"
                                    "        \"i\": -42,\n"
                                    "        \"l\": \"-9000000000\",\n"
                                    "        \"mixed\": \"acd\",\n"
                                    "        \"off\": false,\n"
                                    "        \"one\": true,\n"
                                    "        \"plain\": {\n"
                                    "            \"MetaType\": \"element\"\n"
                                    "        },\n"
                                    "        \"t\": \"a & b <c> \xe2\x82\xac\xe2\x82\xac\",\n"
                                    "        \"typed\": \"x\",\n"
                                    "        \"u\": 4000000000,\n"
                                    "        \"untagged\": {\n"
                                    "            \"MetaType\": \"untagged\",\n"
                                    "            \"inner\": {\n"
                                    "                \"MetaType\": \"deep\"\n"
                                    "            },\n"
                                    "            \"k\": 7\n"
                                    "        }\n"
                                    "    },\n"
                                    "    \"r&\xe2\x82\xac" "d\": {\n"
                                    "        \"MetaType\": \"x<y\"\n"
                                    "    }\n"
                                    "}";
    EXPECT_EQ(cModelSerializationUtils::ModelToJsonHelper(*pRoot, {}), strExpected);
    // The same twice: reading the properties changes nothing.
    EXPECT_EQ(cModelSerializationUtils::ModelToJsonHelper(*pRoot, {}), strExpected);
}
