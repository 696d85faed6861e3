// The test file kind: a stand-in for the XML bindings of the configuration
// files, parsed with the Xerces DOM into generic models and saved from it.
//
//   <testfile xmlns="vexo/xsd/test" name="root">
//     <file_version><major>1</major><minor>0</minor></file_version>
//     <element name="a" meta_type="item">
//       <property name="count" type="int32">3</property>
//       <element name="b"/>
//     </element>
//   </testfile>
//
// An element's model is named by its attribute "name" (else its tag), its
// meta type is the attribute "meta_type" (else its tag), its properties are
// its "property" children in document order (types "bool", "int32",
// "uint32", "int64", "float64", else text) and every other element child is
// an owned child model.
#ifndef VEXOMODEL_TESTING_TEST_FILE_KIND_H
#define VEXOMODEL_TESTING_TEST_FILE_KIND_H

#include <vexomodel.h>
#include <vexomodel_testing/test_models.h>

#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace vexo
{
namespace model
{
namespace test
{

/// The namespace of the test kind's documents.
extern const char* const g_strTestNamespace;
/// The extension of test files.
extern const char* const g_strTestExtension;
/// Deeper documents do not load.
constexpr std::size_t g_nMaxTestNesting = 128;

class cTestElementModel final : public ant::cBaseModel
{
public:
    /**
     * The model of @p pElement with the models of its element children.
     * @throw tResult ERR_OUT_OF_RANGE when the children nest too deeply
     */
    static std::shared_ptr<cTestElementModel> Build(xercesc::DOMElement* pElement, IModel* pParent,
                                                    const std::weak_ptr<IModelRepository>& pRepository,
                                                    const std::shared_ptr<xercesc::DOMDocument>& pDocument);

    cTestElementModel(xercesc::DOMElement* pElement, IModel* pParent,
                      const std::weak_ptr<IModelRepository>& pRepository,
                      const std::shared_ptr<xercesc::DOMDocument>& pDocument);

    std::string GetObjectName() override;
    tVoid* GetData() override;
    /// Rebinds the view (its properties, not its children) and calls Dirty.
    tVoid SetData(tVoid* pData) override;
    std::string GetMetaType() const override;
    /// @retval ERR_OUT_OF_RANGE no such property
    tResult GetProperty(tUInt32 ui32Index, vexo_util::cVariant& oValue) const override;
    tVoid GetPropertiesMeta(const tPropertyMetaCallback& fnCallback) const override;
    /// Writes the value's text into the document and marks the model dirty.
    /// @retval ERR_OUT_OF_RANGE no such property
    tResult SetProperty(tUInt32 ui32Index, const vexo_util::cVariant& oValue) override;
    tUInt32 CountProperties() const override;

    using ant::cBaseModel::AddChild;
    using ant::cBaseModel::AddReferenceChild;

private:
    tVoid CollectProperties();

    xercesc::DOMElement* m_pElement;
    std::shared_ptr<xercesc::DOMDocument> m_pDocument;
    std::vector<xercesc::DOMElement*> m_vecProperties;
};

class cTestModelRepository : public ant::cBaseModelRepository
{
public:
    tResult SaveModel(std::ofstream& oStream) override;
    tResult LoadModel(const std::string& strPath, std::shared_ptr<IModel>& pRoot) override;
    /// A document with the root "testfile" named "root" and file version 1.0.
    std::shared_ptr<IModel> CreateEmptyModel() override;
};

/// The container of test files, whose combined model lists their roots.
class cTestModelContainer : public ant::cMultiFileRepositoryContainer
{
public:
    cTestModelContainer();

    std::shared_ptr<IModelRepository> CreateRepository() override;
    tResult InitModel(const std::shared_ptr<IModel>& pModel,
                      const std::shared_ptr<IModelRepository>& pRepository) override;
    /// Files with the extension g_strTestExtension.
    tBool IsFileSupported(const vexo_util::cFilename& strFile) override;
    std::string GetFileExtension() override;
    std::shared_ptr<IModel> GetModel() override;
    std::string GetUrl() override;
    /// Empties the combined list first.
    tResult Clear() override;

    const std::shared_ptr<cTestListModel>& GetFiles() const;

private:
    std::shared_ptr<cTestListModel> m_pFiles;
};

/// A test document with its file version and @p strBody after it.
std::string TestDocument(const std::string& strRootName, const std::string& strMajor, const std::string& strMinor,
                         const std::string& strBody);
std::string TestDocument(const std::string& strRootName, const std::string& strBody);
/// A document of @p nElements elements "e<i>" in groups of ten, each with
/// an int32, a bool and a text property.
std::string LargeTestDocument(std::size_t nElements);
/// Writes @p strText to @p strPath. @throw std::runtime_error on failure
tVoid WriteTextFile(const std::string& strPath, const std::string& strText);
std::string ReadTextFile(const std::string& strPath);

/// A new directory under the system's temporary directory, removed with
/// everything in it when the object goes.
class cTemporaryDirectory
{
public:
    cTemporaryDirectory();
    ~cTemporaryDirectory();
    cTemporaryDirectory(const cTemporaryDirectory&) = delete;
    cTemporaryDirectory& operator=(const cTemporaryDirectory&) = delete;

    const std::string& GetPath() const;
    std::string File(const std::string& strName) const;

private:
    std::string m_strPath;
};

} // namespace test
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_TESTING_TEST_FILE_KIND_H
