// The element models of an environment file and the file list: one facts
// table (meta types, property order and kinds, substitute names, source of
// their errors), the names derived from urls, the file model's url, its
// children and its fixed file version, and the weak file list.
#include "element_model_test_support.h"
#include "environment_test_support.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vexo
{
namespace model
{
namespace test
{
namespace
{

using namespace vexo::model::environment;

/// One kind of element model over its own empty element.
struct tModelKind
{
    // Serves as the trace label and as the ending of the substitute name, so it must match the
    // spelling after "Unnamed_" exactly. That is why the list kind is spelled
    // "Environmentfilelist" here although its fixed name is "EnvironmentFileList".
    const char* strKind;
    // Source path that each error of SetProperty and GetProperty is expected to carry.
    const char* strSource;
    // Also selects the expected number of children at the end of the facts test.
    std::string strMetaType;
    /// Name, default as text, default of a signed integer type.
    std::vector<std::tuple<std::string, std::string, bool>> vecMeta;
    // Equals "Unnamed_" plus strKind except for the two kinds with a fixed name,
    // FileVersionEnvironment and EnvironmentFileList.
    std::string strEmptyName; ///< object name over the empty element
    // Hands the element's ownership to the holder passed in. The caller must keep that holder as
    // long as the model is bound, since the model refers to the element by raw pointer.
    tModelMaker fnMake;
};

// Builds the table afresh for each call. The order inside vecMeta matters: a row's position is the
// property index used with GetProperty and SetProperty, so Url is 0 for an include but 1 for a
// document.
std::vector<tModelKind> Kinds()
{
    return {
        {"FileVersionEnvironment",
         "vexoxsdenvironment/model/file_version_environment_model.cpp",
         "file_version_environment",
         {{"Major", "1", true}, {"Minor", "0", true}, {"Name", "", false}},
         "FileVersionEnvironment",
         Maker<cFileVersionEnvironmentModel>(
             &cFileVersionEnvironmentModelHelper::CreateEmptyDataObject)},
        {"Include",
         "vexoxsdenvironment/model/include_model.cpp",
         "include",
         {{"Url", "", false}, {"Name", "", false}},
         "Unnamed_Include",
         Maker<cIncludeModel>(&cIncludeModelHelper::CreateEmptyDataObject)},
        {"Macro",
         "vexoxsdenvironment/model/macro_model.cpp",
         "macro",
         {{"Name", "", false}, {"Value", "", false}},
         "Unnamed_Macro",
         Maker<cMacroModel>(&cMacroModelHelper::CreateEmptyDataObject)},
        {"PluginDirectory",
         "vexoxsdenvironment/model/plugin_directory_model.cpp",
         "plugin_directory",
         {{"Url", "", false}, {"Name", "", false}},
         "Unnamed_PluginDirectory",
         Maker<cPluginDirectoryModel>(&cPluginDirectoryModelHelper::CreateEmptyDataObject)},
        {"CePluginDirectory",
         "vexoxsdenvironment/model/ce_plugin_directory_model.cpp",
         "ce_plugin_directory",
         {{"Url", "", false}, {"Name", "", false}},
         "Unnamed_CePluginDirectory",
         Maker<cCePluginDirectoryModel>(&cCePluginDirectoryModelHelper::CreateEmptyDataObject)},
        {"Document",
         "vexoxsdenvironment/model/document_model.cpp",
         "document",
         {{"Name", "", false}, {"Url", "", false}},
         "Unnamed_Document",
         Maker<cDocumentModel>(&cDocumentModelHelper::CreateEmptyDataObject)},
        {"EnvironmentFile",
         "vexoxsdenvironment/model/environment_file_model.cpp",
         "environment_file",
         {{"Name", "", false},
          {"Version", "", false},
          {"Platform", "", false},
          {"Description", "", false},
          {"EnvironmentDirectoryMacro", "", false}},
         "Unnamed_EnvironmentFile",
         Maker<cEnvironmentFileModel>(&cEnvironmentFileModelHelper::CreateEmptyDataObject)},
        {"Environmentfilelist",
         "vexoxsdenvironment/model/environmentfilelist_model.cpp",
         "environmentfilelist",
         {{"Name", "", false}},
         "EnvironmentFileList",
         [](std::shared_ptr<tVoid>& pHolder) -> std::shared_ptr<IModel>
         {
             // The model only receives the raw pointer, so the holder has to share ownership
             // before this local pointer goes out of scope. Without it the record would be gone
             // once the maker returns.
             auto pRecord = std::make_shared<xsdenv::Environmentfilelist>();
             pHolder = pRecord;
             return std::make_shared<cEnvironmentfilelistModel>(pRecord.get(), nullptr,
                                                                std::weak_ptr<IModelRepository>());
         }},
    };
}

// These three variants serve only as samples of a type: the tests compare GetType() against them
// and never look at their values.
const vexo_util::cVariant g_oSigned(static_cast<tInt32>(0));
const vexo_util::cVariant g_oUnsigned(static_cast<tUInt32>(0));
const vexo_util::cVariant g_oText("");

// Runs each row of the table through the same sequence: facts while bound, index errors, then
// behaviour after the data is taken away. The unbinding comes last because the earlier checks need
// the element.
TEST(EnvironmentElementModelsTest, FactsOfEveryModel)
{
    for (const tModelKind& sKind : Kinds())
    {
        SCOPED_TRACE(sKind.strKind);
        // Declared before the model so that it is destroyed after it, which keeps the element
        // alive for the model's whole life.
        std::shared_ptr<tVoid> pElement;
        const std::shared_ptr<IModel> pModel = sKind.fnMake(pElement);
        EXPECT_EQ(pModel->GetMetaType(), sKind.strMetaType);
        EXPECT_EQ(pModel->CountProperties(), sKind.vecMeta.size());
        std::vector<std::tuple<std::string, std::string, bool>> vecMeta;
        // Collects what the model reports in the order it reports it. Comparing the whole vector
        // afterwards therefore checks order, names, defaults and types in one step.
        pModel->GetPropertiesMeta(
            [&](const std::string& strName, const vexo_util::cVariant& oDefault)
            {
                // The recorded flag only tells signed from not signed, so a default of some third
                // type would pass as text in the comparison below. This check rules that out.
                EXPECT_TRUE(oDefault.GetType() == g_oSigned.GetType() ||
                            oDefault.GetType() == g_oText.GetType())
                    << strName;
                vecMeta.emplace_back(strName, ant::TextOf(oDefault),
                                     oDefault.GetType() == g_oSigned.GetType());
            });
        EXPECT_EQ(vecMeta, sKind.vecMeta);
        EXPECT_EQ(pModel->GetObjectName(), sKind.strEmptyName);
        EXPECT_EQ(pModel->GetData(), pElement.get());

        // Values: numbers as unsigned variants, everything else as text.
        for (tUInt32 ui32Index = 0; ui32Index < pModel->CountProperties(); ++ui32Index)
        {
            vexo_util::cVariant oValue;
            // A failure here ends the whole test, including the kinds still to come, because the
            // value below would mean nothing.
            ASSERT_FALSE(pModel->GetProperty(ui32Index, oValue).IsFailed());
            // Default and value differ in type for numbers: Major announces a signed default of 1,
            // yet reading it yields an unsigned variant.
            EXPECT_EQ(oValue.GetType(), std::get<2>(sKind.vecMeta[ui32Index])
                                            ? g_oUnsigned.GetType()
                                            : g_oText.GetType());
        }

        // The index rules: an empty variant first, then the index.
        const tUInt32 ui32Beyond = pModel->CountProperties();
        // Index 0 exists in every row, so the only thing wrong with this call is the empty
        // variant.
        ExpectError(pModel->SetProperty(0, vexo_util::cVariant()), ERR_EMPTY,
                    "Unabled to set a empty variant", sKind.strSource, "SetProperty");
        // Both arguments are wrong here. For an include with two properties the index is 5, and
        // the answer is still ERR_EMPTY, which shows that the variant is checked before the index.
        ExpectError(pModel->SetProperty(ui32Beyond + 3, vexo_util::cVariant()), ERR_EMPTY,
                    "Unabled to set a empty variant", sKind.strSource, "SetProperty");
        // The first index past the end, 2 for an include, must already be refused once the variant
        // holds something.
        ExpectError(pModel->SetProperty(ui32Beyond, vexo_util::cVariant("x")), ERR_NOT_FOUND,
                    "Property not found", sKind.strSource, "SetProperty");
        // Filled beforehand so that a failed read can be seen to leave the caller's variant as it
        // was.
        vexo_util::cVariant oUntouched("untouched");
        ExpectError(pModel->GetProperty(ui32Beyond, oUntouched), ERR_NOT_FOUND,
                    "Property not found", sKind.strSource, "GetProperty");
        EXPECT_EQ(ant::TextOf(oUntouched), "untouched");

        // Unbound: the substitute name, and nothing read or written through null.
        pModel->SetData(nullptr);
        // The fixed names depend on bound data too: "FileVersionEnvironment" turns into
        // "Unnamed_FileVersionEnvironment" once the pointer is null.
        EXPECT_EQ(pModel->GetObjectName(), std::string("Unnamed_") + sKind.strKind);
        EXPECT_EQ(pModel->GetData(), nullptr);
        for (tUInt32 ui32Index = 0; ui32Index < pModel->CountProperties(); ++ui32Index)
        {
            vexo_util::cVariant oValue;
            // Writing to an unbound model reports success and drops the value. Callers cannot tell
            // from the result that nothing was stored.
            EXPECT_FALSE(pModel->SetProperty(ui32Index, vexo_util::cVariant("7")).IsFailed());
            EXPECT_FALSE(pModel->GetProperty(ui32Index, oValue).IsFailed());
            const std::string strValue = ant::TextOf(oValue);
            // Numbers read as "0", texts as empty, and the two fixed names stay readable as
            // properties. Reading back "7" would mean that the model had kept the value somewhere
            // of its own.
            EXPECT_TRUE(strValue.empty() || strValue == "0" ||
                        strValue == "FileVersionEnvironment" || strValue == "EnvironmentFileList")
                << strValue;
        }
        // Repeated after the writes, since a Name of "7" that had been kept would show up in the
        // object name.
        EXPECT_EQ(pModel->GetObjectName(), std::string("Unnamed_") + sKind.strKind);
        // The file model keeps its single child and five lists (now empty),
        // the list model its reference list; the leaves have no children.
        std::size_t nChildren = 0;
        pModel->ForEachChild(
            [&](std::shared_ptr<IModel>& pChild)
            {
                // The count only reaches six if returning a default tResult lets the walk go on to
                // the next child.
                ++nChildren;
                EXPECT_EQ(pChild->GetParent(), pModel.get());
                return tResult();
            },
            false);
        EXPECT_EQ(nChildren, sKind.strMetaType == "environment_file"      ? 6u
                             : sKind.strMetaType == "environmentfilelist" ? 1u
                                                                          : 0u);
    }
}

// Covers where each kind gets its name: derived from the url, fixed, or taken from the Name
// property. It also checks which writes reach the element and which are accepted without effect.
TEST(EnvironmentElementModelsTest, UrlNamesAndFixedNames)
{
    struct tCase
    {
        // Its first letter also selects the expected substitute name at the end of the loop, so
        // the labels must keep starting with 'i', 'p' and 'e'.
        const char* strLabel;
        // Takes the url and fills the holder that owns the new element, as the makers of the table
        // do.
        std::function<std::shared_ptr<IModel>(const std::string&, std::shared_ptr<tVoid>&)> fnMake;
    };
    // The three kinds share one layout, Url at index 0 and Name at index 1, which the loop below
    // relies on.
    const std::vector<tCase> vecCases{
        {"include",
         [](const std::string& strUrl, std::shared_ptr<tVoid>& pHolder) -> std::shared_ptr<IModel>
         {
             auto pElement = std::make_shared<xsdenv::Include>(strUrl);
             pHolder = pElement;
             return std::make_shared<cIncludeModel>(pElement.get());
         }},
        {"plugin directory",
         [](const std::string& strUrl, std::shared_ptr<tVoid>& pHolder) -> std::shared_ptr<IModel>
         {
             auto pElement = std::make_shared<xsdenv::Plugin_directory>(strUrl);
             pHolder = pElement;
             return std::make_shared<cPluginDirectoryModel>(pElement.get());
         }},
        {"editor plugin directory",
         [](const std::string& strUrl, std::shared_ptr<tVoid>& pHolder) -> std::shared_ptr<IModel>
         {
             auto pElement = std::make_shared<xsdenv::Ce_plugin_directory>(strUrl);
             pHolder = pElement;
             return std::make_shared<cCePluginDirectoryModel>(pElement.get());
         }},
    };
    for (const tCase& sCase : vecCases)
    {
        SCOPED_TRACE(sCase.strLabel);
        std::shared_ptr<tVoid> pElement;
        const std::shared_ptr<IModel> pModel = sCase.fnMake("plugins/linux/bin", pElement);
        // Each slash of the url becomes a dot in the name.
        EXPECT_EQ(pModel->GetObjectName(), "plugins.linux.bin");
        vexo_util::cVariant oName;
        ASSERT_FALSE(pModel->GetProperty(1, oName).IsFailed());
        EXPECT_EQ(ant::TextOf(oName), "plugins.linux.bin");
        // Baseline for two comparisons: writing Name must leave the hash alone, writing Url must
        // change it.
        const std::size_t nHash = pModel->GetHash();
        // Name is derived, so the write succeeds but changes neither the name nor the hash.
        ASSERT_FALSE(pModel->SetProperty(1, vexo_util::cVariant("other")).IsFailed());
        EXPECT_EQ(pModel->GetObjectName(), "plugins.linux.bin");
        EXPECT_EQ(pModel->GetHash(), nHash);
        // A number given to a text property is converted, so the signed 42 is stored as the text
        // "42".
        ASSERT_FALSE(
            pModel->SetProperty(0, vexo_util::cVariant(static_cast<tInt32>(42))).IsFailed());
        vexo_util::cVariant oUrl;
        ASSERT_FALSE(pModel->GetProperty(0, oUrl).IsFailed());
        EXPECT_EQ(ant::TextOf(oUrl), "42");
        EXPECT_NE(pModel->GetHash(), nHash);
        // A variant holding an empty text is not an empty variant. It passes the ERR_EMPTY check,
        // clears the url and so brings back the substitute name.
        ASSERT_FALSE(pModel->SetProperty(0, vexo_util::cVariant("")).IsFailed());
        EXPECT_EQ(pModel->GetObjectName(),
                  std::string("Unnamed_") + (sCase.strLabel[0] == 'i'   ? "Include"
                                             : sCase.strLabel[0] == 'p' ? "PluginDirectory"
                                                                        : "CePluginDirectory"));
    }

    // Lives on the stack and is declared before its model, which points straight at it. The
    // getMajor and getMinor checks below thus read what the model wrote.
    xsdenv::File_version_environment oVersion =
        cFileVersionEnvironmentModelHelper::CreateEmptyDataObject();
    auto pVersion = std::make_shared<cFileVersionEnvironmentModel>(&oVersion);
    // Index 2 is Name, which is fixed for this kind: the write is accepted and ignored.
    ASSERT_FALSE(pVersion->SetProperty(2, vexo_util::cVariant("Other")).IsFailed());
    EXPECT_EQ(pVersion->GetName(), "FileVersionEnvironment");
    // Text and signed variants are both converted to the element's unsigned numbers, "3" to 3 and
    // the signed 4 to 4.
    ASSERT_FALSE(pVersion->SetProperty(0, vexo_util::cVariant("3")).IsFailed());
    ASSERT_FALSE(pVersion->SetProperty(1, vexo_util::cVariant(static_cast<tInt32>(4))).IsFailed());
    EXPECT_EQ(oVersion.getMajor(), 3u);
    EXPECT_EQ(oVersion.getMinor(), 4u);

    xsdenv::Macro oMacro = cMacroModelHelper::CreateEmptyDataObject();
    auto pMacro = std::make_shared<cMacroModel>(&oMacro);
    // The value is kept as given, with its macro reference unexpanded, and has no influence on the
    // object name.
    ASSERT_FALSE(pMacro->SetProperty(1, vexo_util::cVariant("$(OTHER)/x")).IsFailed());
    EXPECT_EQ(pMacro->GetObjectName(), "Unnamed_Macro");
    pMacro->SetName("A");
    EXPECT_EQ(pMacro->GetObjectName(), "A");
    EXPECT_EQ(oMacro.getValue(), "$(OTHER)/x");

    xsdenv::Document oDocument = cDocumentModelHelper::CreateEmptyDataObject();
    auto pDocument = std::make_shared<cDocumentModel>(&oDocument);
    // Unlike an include, a document takes no name from its url. Only the Name property, index 0
    // here, replaces the substitute.
    pDocument->SetUrl("doc/index.html");
    EXPECT_EQ(pDocument->GetObjectName(), "Unnamed_Document");
    ASSERT_FALSE(pDocument->SetProperty(0, vexo_util::cVariant("Manual")).IsFailed());
    EXPECT_EQ(pDocument->GetObjectName(), "Manual");
    EXPECT_EQ(oDocument.getUrl(), "doc/index.html");
}

// Parses a document with five macros, one include and version 1.2, and puts a model over it. Tests
// can then change something through the model and check it in the document, or the other way
// round.
class EnvironmentFileModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitXml();
        tEnvironmentParts sParts;
        sParts.strMacros = "<macros>";
        // Produces A=vA to E=vE, distinct pairs that make a wrong order or a mixed-up entry
        // visible.
        for (const char* strName : {"A", "B", "C", "D", "E"})
        {
            sParts.strMacros += MacroElement(strName, std::string("v") + strName);
        }
        sParts.strMacros += "</macros>";
        sParts.strIncludes = "<includes>" + IncludeElement("a/b.vexoenvironment") + "</includes>";
        // The minor number 2 differs from the 0 of the helper's empty object, so a version read
        // from this document cannot be mistaken for a default one.
        sParts.strFileVersion = "<file_version><major>1</major><minor>2</minor></file_version>";
        m_pDocument = ParseEnvironment(EnvironmentDocument(sParts.Body()));
        m_pFile = std::make_shared<cEnvironmentFileModel>(m_pDocument.get());
    }

    // Must stay declared before m_pFile: members are destroyed in reverse order, and the model
    // holds only a raw pointer into this document.
    std::unique_ptr<xsdenv::Environment_file> m_pDocument;
    std::shared_ptr<cEnvironmentFileModel> m_pFile;
};

TEST_F(EnvironmentFileModelTest, ChildrenInOrderAndListsInDocumentOrder)
{
    std::vector<std::string> vecChildren;
    m_pFile->ForEachChild(
        [&](std::shared_ptr<IModel>& pChild)
        {
            vecChildren.push_back(pChild->GetObjectName());
            return tResult();
        },
        false);
    // The first child is called "file_version", whereas the version model itself is called
    // "FileVersionEnvironment". The child is thus the node above that model, not the model itself.
    EXPECT_EQ(vecChildren,
              (std::vector<std::string>{"file_version", "includes", "macros", "plugin_directories",
                                        "ce_plugin_directories", "documentation"}));

    std::vector<std::string> vecMacros;
    const auto pMacros = m_pFile->GetMacros();
    pMacros->ForEach(
        [&](std::shared_ptr<IMacroModel>& pMacro)
        {
            vecMacros.push_back(pMacro->GetName() + "=" + pMacro->GetValue());
            // The list is held through its own interface, so it has to be cast to IModel before
            // its address can be compared with the parent pointer.
            EXPECT_EQ(pMacro->GetParent(), dynamic_cast<IModel*>(pMacros.get()));
            return tResult();
        });
    EXPECT_EQ(vecMacros, (std::vector<std::string>{"A=vA", "B=vB", "C=vC", "D=vD", "E=vE"}));

    // New entries start empty and reach the document.
    auto pCreated = m_pFile->GetDocumentation()->Create();
    ASSERT_TRUE(pCreated);
    // Create() does not return the model itself but an object that hands it out through
    // GetCreateObject().
    const std::shared_ptr<IDocumentModel> pDocument = pCreated->GetCreateObject();
    ASSERT_TRUE(pDocument);
    EXPECT_EQ(pDocument->GetName(), "");
    EXPECT_EQ(pDocument->GetUrl(), "");
    // The entry appears in the document at once, with no separate step to store it.
    EXPECT_EQ(m_pDocument->getDocumentation().getDocument().size(), 1u);
    auto pInclude = m_pFile->GetIncludes()->Create();
    ASSERT_TRUE(pInclude);
    EXPECT_EQ(pInclude->GetCreateObject()->GetUrl(), "");
    EXPECT_EQ(m_pFile->GetPluginDirectories()->Create()->GetCreateObject()->GetUrl(), "");
    EXPECT_EQ(m_pFile->GetCePluginDirectories()->Create()->GetCreateObject()->GetUrl(), "");
    EXPECT_EQ(m_pFile->GetMacros()->Create()->GetCreateObject()->GetValue(), "");
    // Five parsed macros plus the one created just above.
    EXPECT_EQ(m_pDocument->getMacros().getMacro().size(), 6u);
}

// Checks two ways a model can outlive what it was bound to: removal from its list, and the end of
// the repository that owns the document.
TEST_F(EnvironmentFileModelTest, ModelsLeftByTheirListNeverReadThroughNull)
{
    // This extra reference keeps the model of macro A alive after the list has dropped it.
    std::shared_ptr<IMacroModel> pMacro = m_pFile->GetMacros()->Get(0);
    ASSERT_TRUE(pMacro);
    ASSERT_TRUE(m_pFile->GetMacros()->Remove(pMacro));
    EXPECT_EQ(m_pDocument->getMacros().getMacro().size(), 4u);
    // B has moved up to the first position, so a model still bound to that position would now read
    // and write B.
    EXPECT_EQ(m_pDocument->getMacros().getMacro()[0].getName(), "B");
    // Whatever the list left it bound to, reading and writing stay safe.
    pMacro->GetName();
    pMacro->SetValue("x");
    vexo_util::cVariant oValue;
    EXPECT_FALSE(pMacro->GetProperty(1, oValue).IsFailed());
    // Shows that the "x" written through the removed model did not land in its successor.
    EXPECT_EQ(m_pDocument->getMacros().getMacro()[0].getValue(), "vB");

    // Models held past their repository's document read nothing of it.
    cTempDir oDir;
    const std::string strPath = oDir.File("held.vexoenvironment");
    // The macro removal has already happened, so the file holds the four macros B to E together
    // with the include and version 1.2.
    WriteFile(strPath, WriteEnvironment(*m_pDocument));
    auto pRepository = std::make_shared<cEnvironmentModelRepository>();
    // Its version 1.2 passes with a warning only.
    ASSERT_FALSE(pRepository->Load(strPath, true).IsFailed());
    // The file, version and include models are all fetched while the repository exists, because
    // the point is to hold them beyond it.
    auto pFile = std::dynamic_pointer_cast<IEnvironmentFileModel>(pRepository->GetModel());
    std::shared_ptr<IFileVersionEnvironmentModel> pVersion = pFile->GetFileVersion();
    std::shared_ptr<IIncludeModel> pInclude = pFile->GetIncludes()->Get(0);
    ASSERT_TRUE(pInclude);
    EXPECT_EQ(pInclude->GetUrl(), "a/b.vexoenvironment");
    // Drops the test's reference to the repository. The models stay valid objects but lose their
    // data, so numbers read as 0, texts as empty, and the setters have nothing to write to.
    pRepository.reset();
    EXPECT_EQ(pVersion->GetData(), nullptr);
    EXPECT_EQ(pVersion->GetMajor(), 0u);
    pVersion->SetMajor(9);
    EXPECT_EQ(pInclude->GetUrl(), "");
    pInclude->SetUrl("x");
    EXPECT_EQ(pFile->GetObjectName(), "Unnamed_EnvironmentFile");
    // The list object itself is still there; only its entries are gone.
    EXPECT_EQ(pFile->GetMacros()->Count(), 0u);
}

TEST_F(EnvironmentFileModelTest, PropertiesAreTheFiveTexts)
{
    vexo_util::cVariant oValue;
    ASSERT_FALSE(m_pFile->GetProperty(4, oValue).IsFailed());
    EXPECT_EQ(ant::TextOf(oValue), "ENV_DIR");
    // Index 5 is one past the last property. The variant keeps "ENV_DIR" from the read before, as
    // the next check confirms.
    EXPECT_EQ(m_pFile->GetProperty(5, oValue), ERR_NOT_FOUND);
    EXPECT_EQ(ant::TextOf(oValue), "ENV_DIR");
    // The unsigned 7 is converted to the text "7" before it reaches the document.
    ASSERT_FALSE(m_pFile->SetProperty(0, vexo_util::cVariant(static_cast<tUInt32>(7))).IsFailed());
    EXPECT_EQ(m_pDocument->getName(), "7");
    // Pairs of property index and new text. Each text is different, so a write to the wrong index
    // would be noticed below.
    const std::vector<std::pair<tUInt32, std::string>> vecTexts{
        {1, "v"}, {2, "p"}, {3, "d"}, {4, "M"}};
    for (const auto& oText : vecTexts)
    {
        ASSERT_FALSE(m_pFile->SetProperty(oText.first, vexo_util::cVariant(oText.second.c_str()))
                         .IsFailed());
    }
    EXPECT_EQ(m_pFile->GetVersion(), "v");
    EXPECT_EQ(m_pDocument->getPlatform(), "p");
    EXPECT_EQ(m_pDocument->getDescription(), "d");
    EXPECT_EQ(m_pDocument->getEnvironment_directory_macro(), "M");
    // The file's own name is no object name.
    EXPECT_EQ(m_pFile->GetObjectName(), "Unnamed_EnvironmentFile");
}

TEST_F(EnvironmentFileModelTest, UrlIsCleanedAndSetWithoutDirt)
{
    // Taken before the url is set, to show that the url does not enter the hash and a file is not
    // seen as changed for having been given its location.
    const std::size_t nHash = m_pFile->GetHash();
    // Cleaning drops "./", lets "dir/.." cancel out and turns backslashes into slashes, which
    // leaves "/base/env/sub/a.vexoenvironment".
    m_pFile->SetUrl("/base/./dir/../env\\sub\\a.vexoenvironment");
    EXPECT_EQ(m_pFile->GetUrl(), "/base/env/sub/a.vexoenvironment");
    EXPECT_EQ(m_pFile->GetObjectName(), "/base/env/sub/a.vexoenvironment");
    EXPECT_EQ(m_pFile->GetHash(), nHash);
    // A relative url is cleaned in the same way but is not made absolute.
    m_pFile->SetUrl("rel\\a.environment");
    EXPECT_EQ(m_pFile->GetUrl(), "rel/a.environment");
    m_pFile->SetData(nullptr);
    // Without data the object name falls back to the substitute, even though a url had been set.
    EXPECT_EQ(m_pFile->GetObjectName(), "Unnamed_EnvironmentFile");
    EXPECT_EQ(m_pFile->GetMacros()->Count(), 0u);
    // The version model is still handed out, only without data, so callers get an object rather
    // than null.
    EXPECT_EQ(m_pFile->GetFileVersion()->GetData(), nullptr);
    // Binding the document again refills the lists and the version from it, back to five macros
    // and minor 2.
    m_pFile->SetData(m_pDocument.get());
    EXPECT_EQ(m_pFile->GetMacros()->Count(), 5u);
    EXPECT_EQ(m_pFile->GetFileVersion()->GetMinor(), 2u);
}

TEST_F(EnvironmentFileModelTest, FileVersionReadsUnsignedAndSetFileVersionLeavesTheDocument)
{
    const std::shared_ptr<IFileVersionEnvironmentModel> pVersion = m_pFile->GetFileVersion();
    vexo_util::cVariant oMajor;
    ASSERT_FALSE(pVersion->GetProperty(0, oMajor).IsFailed());
    EXPECT_EQ(oMajor.GetType(), g_oUnsigned.GetType());
    EXPECT_EQ(oMajor.GetUInt32(), 1u);
    EXPECT_EQ(pVersion->GetObjectName(), "FileVersionEnvironment");
    // The parent is the "file_version" node, so the file model is not the direct parent of its
    // version.
    EXPECT_EQ(pVersion->GetParent()->GetObjectName(), "file_version");

    xsdenv::File_version_environment oOther(5u, 6u);
    const auto pOther = std::make_shared<cFileVersionEnvironmentModel>(&oOther);
    const std::size_t nHash = m_pFile->GetHash();
    // Exchanges the version model that the file hands out. The hash follows the new 5.6, but the
    // document is not touched.
    m_pFile->SetFileVersion(pOther);
    EXPECT_EQ(m_pFile->GetFileVersion(), pOther);
    EXPECT_EQ(m_pFile->GetFileVersion()->GetMajor(), 5u);
    EXPECT_NE(m_pFile->GetHash(), nHash);
    const std::string strWritten = WriteEnvironment(*m_pDocument);
    // Still 1.2 in the written text. The line break and four spaces are part of the search, so
    // this check also depends on the writer's indentation.
    EXPECT_NE(strWritten.find("<major>1</major>\n    <minor>2</minor>"), std::string::npos)
        << strWritten;
}

// The helper's object has to be usable as it is: version 1.0, empty texts and empty lists.
TEST_F(EnvironmentFileModelTest, EmptyModelOfTheHelper)
{
    xsdenv::Environment_file oEmpty = cEnvironmentFileModelHelper::CreateEmptyDataObject();
    auto pEmpty = std::make_shared<cEnvironmentFileModel>(&oEmpty);
    EXPECT_EQ(pEmpty->GetFileVersion()->GetMajor(), 1u);
    EXPECT_EQ(pEmpty->GetFileVersion()->GetMinor(), 0u);
    for (const std::string& strText :
         {pEmpty->GetName(), pEmpty->GetVersion(), pEmpty->GetPlatform(), pEmpty->GetDescription(),
          pEmpty->GetEnvironmentDirectoryMacro()})
    {
        EXPECT_EQ(strText, "");
    }
    // Counts cannot be negative, so a sum of zero means that each of the five lists is empty.
    EXPECT_EQ(pEmpty->GetIncludes()->Count() + pEmpty->GetMacros()->Count() +
                  pEmpty->GetPluginDirectories()->Count() +
                  pEmpty->GetCePluginDirectories()->Count() + pEmpty->GetDocumentation()->Count(),
              0u);
    EXPECT_EQ(pEmpty->GetObjectName(), "Unnamed_EnvironmentFile");
}

// The list refers to its files without owning them: a file disappears from it once its last owner
// lets go.
TEST(EnvironmentFileListTest, WeakListInOrderOfAddition)
{
    InitXml();
    auto pList = std::make_shared<cEnvironmentfilelistModel>();
    // The default constructor provides a data object of its own, which is why the fixed name is
    // available without binding anything.
    EXPECT_NE(pList->GetData(), nullptr);
    EXPECT_EQ(pList->GetObjectName(), "EnvironmentFileList");
    vexo_util::cVariant oName;
    ASSERT_FALSE(pList->GetProperty(0, oName).IsFailed());
    EXPECT_EQ(ant::TextOf(oName), "EnvironmentFileList");
    ASSERT_FALSE(pList->SetProperty(0, vexo_util::cVariant("x")).IsFailed());
    EXPECT_EQ(pList->GetName(), "EnvironmentFileList");
    const auto pFiles = pList->GetEnvironmentfiles();
    // The same list object is returned each time, and ConstructPlugindescriptionList() does not
    // replace it. Event sinks and held pointers therefore stay attached to the right list.
    EXPECT_EQ(pFiles, pList->GetEnvironmentfiles());
    pList->ConstructPlugindescriptionList();
    EXPECT_EQ(pFiles, pList->GetEnvironmentfiles());
    EXPECT_EQ(dynamic_cast<IModel*>(pFiles.get())->GetObjectName(), "environmentfiles");

    // Created at full size and never resized, because the models below keep pointers to the
    // individual elements.
    std::vector<xsdenv::Environment_file> vecElements(
        3, cEnvironmentFileModelHelper::CreateEmptyDataObject());
    // The only strong references to the file models, so resetting an entry destroys that model.
    std::vector<std::shared_ptr<cEnvironmentFileModel>> vecFiles;
    for (std::size_t n = 0; n < vecElements.size(); ++n)
    {
        vecFiles.push_back(std::make_shared<cEnvironmentFileModel>(&vecElements[n]));
        vecFiles.back()->SetUrl("/e/" + std::to_string(n) + ".vexoenvironment");
    }
    // Declared before the sink, whose callback writes to it by reference, so the counter outlives
    // the sink.
    std::size_t nChanges = 0;
    ant::cDelegateEventSink<ant::IObjectChangeEvent> oSink(
        std::weak_ptr<ant::IEventSource>(std::dynamic_pointer_cast<ant::IEventSource>(pFiles)),
        ant::IObjectChangeEvent::EVENT_ObjectChanged,
        [&](ant::IObjectChangeEvent*) { ++nChanges; });
    // Added out of index order on purpose, so that order of addition can be told from order by
    // url.
    for (const std::size_t n : {2u, 0u, 1u})
    {
        pList->AddEnvironmentFile(vecFiles[n]);
    }
    // One change event for each added file.
    EXPECT_EQ(nChanges, 3u);
    // Walks the list anew on each call, so the result shows its state at that moment.
    const auto fnUrls = [&]()
    {
        std::vector<std::string> vecUrls;
        pFiles->ForEach(
            [&](std::shared_ptr<IEnvironmentFileModel>& pFile)
            {
                vecUrls.push_back(pFile->GetUrl());
                return tResult();
            });
        return vecUrls;
    };
    EXPECT_EQ(fnUrls(), (std::vector<std::string>{"/e/2.vexoenvironment", "/e/0.vexoenvironment",
                                                  "/e/1.vexoenvironment"}));
    // Destroys file 0. The list is not told, yet the next walk skips the expired entry and keeps
    // the order of the rest.
    vecFiles[0].reset();
    EXPECT_EQ(fnUrls(), (std::vector<std::string>{"/e/2.vexoenvironment", "/e/1.vexoenvironment"}));
    // Files 1 and 2 are still owned by vecFiles, so the empty result comes from Clear() and not
    // from expired entries.
    pFiles->Clear();
    EXPECT_TRUE(fnUrls().empty());
}

} // namespace
} // namespace test
} // namespace model
} // namespace vexo
