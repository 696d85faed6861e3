// A repository's Load parses its file once and lets the version check and
// LoadModel share the document. Over a table of files (good ones, version
// mismatches, missing or odd file_version elements, DOCTYPEs, broken XML,
// documents the binding refuses) a Load must give what the check and the
// read give when each parses the file itself: the same code, text, log
// lines, and the same tree, compared by what it saves.
#include "config_test_support.h"
#include "graph_test_support.h"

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

struct tOutcome
{
    tInt32 nCode = 0;
    std::string strDescription;
    std::vector<std::string> vecLog;
    std::string strSaved;
};

tVoid Finish(tOutcome& sOutcome, const tResult& oResult, cLogCapture& oLog,
             ant::cBaseModelRepository& oRepository, const std::string& strSaved)
{
    sOutcome.nCode = oResult.GetErrorCode().value;
    // The text alone: the places that the steps' callers add differ.
    const std::string strDescription =
        oResult.GetDescription() != nullptr ? oResult.GetDescription() : "";
    sOutcome.strDescription = strDescription.substr(0, strDescription.find(" [File: "));
    sOutcome.vecLog = oLog.Lines();
    if (oResult.IsOk() && oRepository.GetModel())
    {
        EXPECT_EQ(oRepository.SaveCopy(strSaved), ERR_NOERROR);
        sOutcome.strSaved = ReadFile(strSaved);
    }
}

/// Load as the repository runs it.
template <typename TRepository>
tOutcome Together(const std::string& strPath, tBool bAccept, const std::string& strSaved)
{
    tOutcome sOutcome;
    auto pRepository = std::make_shared<TRepository>();
    cLogCapture oLog;
    const tResult oResult = pRepository->Load(strPath, bAccept);
    Finish(sOutcome, oResult, oLog, *pRepository, strSaved);
    return sOutcome;
}

/// The same steps, each reading the file itself: outside a Load the
/// version check parses on its own and LoadModel (through LoadCopy) reads
/// the file again. A first load of @p strGood at the same path gives the
/// repository the URL that the version messages name.
template <typename TRepository>
tOutcome Apart(const std::string& strPath, const std::string& strText, const std::string& strGood,
               tBool bAccept, const std::string& strSaved)
{
    tOutcome sOutcome;
    auto pRepository = std::make_shared<TRepository>();
    WriteFile(strPath, strGood);
    EXPECT_EQ(pRepository->Load(strPath, false), ERR_NOERROR);
    WriteFile(strPath, strText);
    cLogCapture oLog;
    tResult oResult;
    try
    {
        ant::cBaseModelRepository::tFileVersion sVersion{1, 0};
        oResult = pRepository->ParseFileVersion(strPath, sVersion);
        if (oResult.IsOk())
        {
            oResult = pRepository->CompareVersion(pRepository->GetExpectedFileVersion(), sVersion,
                                                  bAccept);
        }
        if (oResult.IsOk())
        {
            oResult = pRepository->LoadCopy(strPath);
        }
    }
    catch (...)
    {
        oResult = tResult(ERR_FAILED, "unknown exception", __LINE__, __FILE__, __func__);
    }
    Finish(sOutcome, oResult, oLog, *pRepository, strSaved);
    return sOutcome;
}

struct tCase
{
    const char* strName;
    std::string strText;
};

std::string GraphWithVersion(const std::string& strVersion, const std::string& strRest = "")
{
    return GraphDocument(strVersion + "<name>F</name><graphs/><streaming_graphs/>" + strRest);
}

std::string Version(const std::string& strMajor, const std::string& strMinor)
{
    return "<file_version><major>" + strMajor + "</major><minor>" + strMinor +
           "</minor></file_version>";
}

const std::string g_strHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

std::vector<tCase> GraphCases()
{
    return {
        {"good", GraphFileOf("<name>G</name>" + GraphLists())},
        {"minor above", GraphWithVersion(Version("1", "1"))},
        {"both differ", GraphWithVersion(Version("2", "3"))},
        {"major 300", GraphWithVersion(Version("300", "0"))},
        {"no version", GraphDocument("<name>F</name><graphs/><streaming_graphs/>")},
        {"version without children", GraphWithVersion("<file_version/>")},
        {"one child", GraphWithVersion("<file_version><major>2</major></file_version>")},
        {"comment, CDATA and references",
         GraphWithVersion("<file_version><major><!-- one -->&#49;</major><minor><![CDATA[0]]>"
                          "</minor></file_version>")},
        {"blanks and sign", GraphWithVersion(Version(" +1", "\n-0 "))},
        {"prefixed version", "<g:graph_file xmlns:g=\"vexo/xsd/graph\"><g:file_version><g:major>1"
                             "</g:major><g:minor>0</g:minor></g:file_version><g:name>F</g:name>"
                             "<g:graphs/><g:streaming_graphs/></g:graph_file>"},
        {"unbound prefix", GraphWithVersion(Version("1", "0"), "<x:extra/>")},
        {"broken after the version", GraphWithVersion(Version("1", "0"), "<graphs>")},
        {"broken after a mismatch", GraphWithVersion(Version("1", "1"), "<graphs>")},
        {"cut in the version",
         g_strHead + "<graph_file xmlns=\"vexo/xsd/graph\"><file_version><ma"},
        {"empty", ""},
        {"text", "no markup at all"},
        {"doctype", g_strHead + "<!DOCTYPE graph_file [<!ENTITY v \"1\">]>\n<graph_file xmlns=\""
                                "vexo/xsd/graph\"><file_version><major>&v;</major><minor>0</minor>"
                                "</file_version><name>F</name><graphs/><streaming_graphs/>"
                                "</graph_file>\n"},
        {"doctype and mismatch",
         g_strHead + "<!DOCTYPE graph_file>\n<graph_file xmlns=\"vexo/xsd/graph\">" +
             Version("2", "0") + "<name>F</name><graphs/><streaming_graphs/></graph_file>\n"},
        {"wrong root",
         GraphDocument(Version("1", "0") + "<name>F</name>", "system", "vexo/xsd/system")},
        {"no name", GraphDocument(Version("1", "0") + "<graphs/><streaming_graphs/>")},
        {"version later in the file",
         GraphDocument("<file_version><major>1</major><minor>0</minor></file_version><name>F"
                       "</name><graphs/><streaming_graphs/><file_version><major>9</major>"
                       "</file_version>")},
        {"non-ASCII name", GraphFileOf("<name>Gr\xc3\xa4ph \xe2\x82\xac</name>" + GraphLists())},
    };
}

template <typename TRepository>
tVoid ExpectSameOutcomes(const std::vector<tCase>& vecCases, const std::string& strExtension)
{
    InitXml();
    cTempDir oDir;
    for (const tCase& sCase : vecCases)
    {
        for (const tBool bAccept : {false, true})
        {
            SCOPED_TRACE(std::string(sCase.strName) +
                         (bAccept ? ", mismatch accepted" : ", strict"));
            const std::string strPath = oDir.File("file." + strExtension);
            const tOutcome sApart = Apart<TRepository>(strPath, sCase.strText, vecCases[0].strText,
                                                       bAccept, oDir.File("apart.xml"));
            const tOutcome sTogether =
                Together<TRepository>(strPath, bAccept, oDir.File("together.xml"));
            EXPECT_EQ(sTogether.nCode, sApart.nCode);
            EXPECT_EQ(sTogether.strDescription, sApart.strDescription);
            EXPECT_EQ(sTogether.vecLog, sApart.vecLog);
            EXPECT_EQ(sTogether.strSaved, sApart.strSaved);
        }
    }
}

/// Notes whether LoadModel finds the version check's document.
class cSharingGraphRepository final : public cGraphModelRepository
{
public:
    tResult LoadModel(const std::string& strUrl, std::shared_ptr<IModel>& pModel) override
    {
        std::shared_ptr<xercesc::DOMDocument> pKept = TakeParsedDocument(strUrl);
        m_bShared = static_cast<tBool>(pKept);
        KeepParsedDocument(strUrl, std::move(pKept));
        return cGraphModelRepository::LoadModel(strUrl, pModel);
    }

    tBool m_bShared = false;
};

} // namespace

TEST(SharedParseLoadTest, GraphFilesLoadAsWhenCheckedAndReadApart)
{
    const std::vector<tCase> vecCases = GraphCases();
    ExpectSameOutcomes<cGraphModelRepository>(vecCases, "vexograph");

    // The table reaches each way through Load: a tree, a version refusal, a
    // missing version, the binding's refusal of broken XML and of a DOCTYPE.
    InitXml();
    cTempDir oDir;
    const auto fnLoad = [&](const std::string& strText)
    {
        WriteFile(oDir.File("g.vexograph"), strText);
        return std::make_shared<cGraphModelRepository>()->Load(oDir.File("g.vexograph"), false);
    };
    EXPECT_EQ(fnLoad(vecCases[0].strText), ERR_NOERROR);
    EXPECT_EQ(fnLoad(vecCases[1].strText), ERR_INVALID_VERSION);
    EXPECT_EQ(fnLoad(vecCases[4].strText), ERR_INVALID_VERSION);
    EXPECT_EQ(fnLoad(vecCases[11].strText), ERR_OPEN_FAILED);
    EXPECT_EQ(fnLoad(vecCases[16].strText), ERR_OPEN_FAILED);
    EXPECT_EQ(fnLoad(vecCases[17].strText), ERR_INVALID_VERSION);

    // One parse where the binding reads the file without a word; the
    // version check's own parse where it has something to say.
    const std::vector<std::pair<std::size_t, tBool>> vecShared{{0, true},   {7, true},  {10, false},
                                                               {11, false}, {19, true}, {21, true}};
    for (const auto& oCase : vecShared)
    {
        SCOPED_TRACE(vecCases[oCase.first].strName);
        WriteFile(oDir.File("s.vexograph"), vecCases[oCase.first].strText);
        auto pRepository = std::make_shared<cSharingGraphRepository>();
        pRepository->Load(oDir.File("s.vexograph"), true);
        EXPECT_EQ(pRepository->m_bShared, oCase.second);
    }
}

TEST(SharedParseLoadTest, SessionFilesLoadAsWhenCheckedAndReadApart)
{
    const std::string strBody = SessionBody();
    const std::string strNoVersion =
        strBody.substr(strBody.find("</file_version>") + std::string("</file_version>").size());
    ExpectSameOutcomes<cSessionModelRepository>(
        {{"good", SessionText(strBody)},
         {"minor above", SessionText(Version("1", "2") + strNoVersion)},
         {"no version", SessionText(strNoVersion)},
         {"broken", SessionText(strBody).substr(0, 80)},
         {"doctype", g_strHead + "<!DOCTYPE session>\n" +
                         SessionText(strBody).substr(SessionText(strBody).find("<session"))}},
        "vexosession");
}

} // namespace test
} // namespace model
} // namespace vexo
