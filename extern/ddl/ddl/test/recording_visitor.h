// Visitors that record which visit was called with which object, and answer
// a described result so that callers can check it is passed on unchanged.
#ifndef DDL_TEST_RECORDING_VISITOR_H
#define DDL_TEST_RECORDING_VISITOR_H

#include <ddl/ddlrepresentation/ddlvisitor_intf.h>

#include <string>
#include <vector>

namespace ddl_test
{

// Test doubles for the reading and the changing visitor interface. Each visit overload passes a
// fixed kind and the object's address to a private record method, which appends them to the public
// visits list and returns a result whose text is built from the kind. A test can thus tell which
// overload was reached, with which object, and whether the answer came back unchanged.
struct Visit
{
    std::string kind;
    // Untyped so that one list can hold every class. It is not owned and may outlive the object,
    // so use it for identity only.
    const void* object;
};

// Answers with an error code, so that a caller replacing the answer with success would be noticed.
// For "Unit" the text is "visited Unit".
inline ddl::Result visitAnswer(const std::string& kind)
{
    // The joined string is a temporary that ends with this statement, so reading the text later
    // relies on the result holding its own copy.
    return ddl::Result(ddl::ERR_UNEXPECTED, ("visited " + kind).c_str(), 1, "visitor", "visit");
}

class RecordingVisitor : public ddl::IDDLVisitor
{
public:
    // In call order and never cleared here; use a new recorder for each object when counting
    // visits.
    std::vector<Visit> visits;

    // Has its own name and is not an overload of visit; it is recorded as "DDL".
    ddl::Result visitDDL(const ddl::DDLDescription* object) override
    {
        return record("DDL", object);
    }
    // The overload is picked by the pointer's static type at the call, so the literal names the
    // class that accept passed itself as. Tests compare these spellings exactly.
    ddl::Result visit(const ddl::DDLHeader* object) override { return record("Header", object); }
    ddl::Result visit(const ddl::DDLDataType* object) override
    {
        return record("DataType", object);
    }
    ddl::Result visit(const ddl::DDLComplex* object) override { return record("Complex", object); }
    ddl::Result visit(const ddl::DDLStream* object) override { return record("Stream", object); }
    ddl::Result visit(const ddl::DDLUnit* object) override { return record("Unit", object); }
    ddl::Result visit(const ddl::DDLBaseunit* object) override
    {
        return record("Baseunit", object);
    }
    ddl::Result visit(const ddl::DDLExtDeclaration* object) override
    {
        return record("ExtDeclaration", object);
    }
    ddl::Result visit(const ddl::DDLElement* object) override { return record("Element", object); }
    ddl::Result visit(const ddl::DDLPrefix* object) override { return record("Prefix", object); }
    ddl::Result visit(const ddl::DDLRefUnit* object) override { return record("RefUnit", object); }
    ddl::Result visit(const ddl::DDLStreamStruct* object) override
    {
        return record("StreamStruct", object);
    }
    ddl::Result visit(const ddl::DDLEnum* object) override { return record("Enum", object); }
    ddl::Result visit(const ddl::DDLStreamMetaType* object) override
    {
        return record("StreamMetaType", object);
    }
    ddl::Result visit(const ddl::DDLProperty* object) override
    {
        return record("Property", object);
    }

private:
    ddl::Result record(const std::string& kind, const void* object)
    {
        // Noted before answering, so the entry exists even if the caller drops the result.
        visits.push_back({kind, object});
        return visitAnswer(kind);
    }
};

/// The same for the changing visitor; its answers are marked "change".
class RecordingChangeVisitor : public ddl::IDDLChangeVisitor
{
public:
    // Separate from the reading recorder's list, so a test can check that each accept form reached
    // its own visitor.
    std::vector<Visit> visits;

    ddl::Result visitDDL(ddl::DDLDescription* object) override { return record("DDL", object); }
    ddl::Result visit(ddl::DDLHeader* object) override { return record("Header", object); }
    ddl::Result visit(ddl::DDLDataType* object) override { return record("DataType", object); }
    ddl::Result visit(ddl::DDLComplex* object) override { return record("Complex", object); }
    ddl::Result visit(ddl::DDLStream* object) override { return record("Stream", object); }
    ddl::Result visit(ddl::DDLUnit* object) override { return record("Unit", object); }
    ddl::Result visit(ddl::DDLBaseunit* object) override { return record("Baseunit", object); }
    ddl::Result visit(ddl::DDLExtDeclaration* object) override
    {
        return record("ExtDeclaration", object);
    }
    ddl::Result visit(ddl::DDLElement* object) override { return record("Element", object); }
    ddl::Result visit(ddl::DDLPrefix* object) override { return record("Prefix", object); }
    ddl::Result visit(ddl::DDLRefUnit* object) override { return record("RefUnit", object); }
    ddl::Result visit(ddl::DDLStreamStruct* object) override
    {
        return record("StreamStruct", object);
    }
    ddl::Result visit(ddl::DDLEnum* object) override { return record("Enum", object); }
    ddl::Result visit(ddl::DDLStreamMetaType* object) override
    {
        return record("StreamMetaType", object);
    }
    ddl::Result visit(ddl::DDLProperty* object) override { return record("Property", object); }

private:
    ddl::Result record(const std::string& kind, const void* object)
    {
        // The kind is stored without the "change" mark, so one expected kind fits the entries of
        // both recorders.
        visits.push_back({kind, object});
        // Only the answer is marked: for "Unit" it reads "visited change Unit".
        return visitAnswer("change " + kind);
    }
};

} // namespace ddl_test

#endif // DDL_TEST_RECORDING_VISITOR_H
