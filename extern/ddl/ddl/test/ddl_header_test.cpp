// The header, its ext declarations and its dates.
#include <ddl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace ddl;
using ku_util::datetime::Date;

// Lists the keys in the header's order with duplicates kept, so a single comparison checks
// content, order and count.
std::vector<std::string> keys(const DDLHeader& header)
{
    std::vector<std::string> result;
    for (const DDLExtDeclaration* declaration : header.getExtDeclarations())
    {
        result.push_back(declaration->getKey());
    }
    return result;
}

TEST(DDLHeader, DateFromString)
{
    struct Case
    {
        const char* text;
        int year;
        int month;
        int day;
    };
    // Text must match one of four shapes exactly: eight digits, or day-month-year with dashes or
    // dots, or year-month-day with dashes. Anything else, including a one-digit day or a trailing
    // time, gives 1900-01-01. The numbers are not checked against the calendar, so 31 February and
    // month 99 pass through.
    const Case cases[] = {
        {"20190415", 2019, 4, 15},        {"15-04-2019", 2019, 4, 15}, {"2019-04-15", 2019, 4, 15},
        {"15.04.2019", 2019, 4, 15},      {"2019/04/15", 1900, 1, 1},  {"", 1900, 1, 1},
        {"31.02.2020", 2020, 2, 31},      {"99999999", 9999, 99, 99},  {"5.4.2019", 1900, 1, 1},
        {"2019-04-15 10:00", 1900, 1, 1}, {"15x04x2019", 1900, 1, 1},  {"2019041", 1900, 1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        const Date date = DDLHeader::dateFromString(c.text);
        EXPECT_EQ(date.getYear(), c.year);
        EXPECT_EQ(date.getMonth(), c.month);
        EXPECT_EQ(date.getDay(), c.day);
    }
}

TEST(DDLHeader, DefaultAndValues)
{
    const DDLHeader empty;
    EXPECT_FALSE(empty.isInitialized());
    EXPECT_EQ(empty.getName(), "Header");
    EXPECT_EQ(empty.getLanguageVersion(), DDLVersion(4, 1));
    // An unset date is all zeros, which differs from the 1900-01-01 that dateFromString gives for
    // unreadable text.
    EXPECT_EQ(empty.getDateCreation(), Date(0, 0, 0));
    EXPECT_EQ(empty.getCreationLevel(), 0);

    // The header takes ownership of this pointer, so the test never deletes it.
    DDLExtDeclaration* declaration = new DDLExtDeclaration("k", "v");
    DDLHeader header(DDLVersion(3, 0), "me", Date(2020, 1, 2), Date(2021, 3, 4), "about",
                     {declaration});
    EXPECT_TRUE(header.isInitialized());
    EXPECT_EQ(header.getName(), "Header");
    EXPECT_EQ(header.getLanguageVersion(), DDLVersion(3, 0));
    EXPECT_EQ(header.getAuthor(), "me");
    EXPECT_EQ(header.getDateCreation(), Date(2020, 1, 2));
    EXPECT_EQ(header.getDateChange(), Date(2021, 3, 4));
    EXPECT_EQ(header.getDescription(), "about");
    ASSERT_EQ(header.getExtDeclarations().size(), 1u);
    EXPECT_EQ(header.getExtDeclarations()[0], declaration);

    // Moving hands over the declaration pointer itself and empties the source, so only one header
    // is left to delete it.
    DDLHeader moved(std::move(header));
    EXPECT_TRUE(moved.isInitialized());
    EXPECT_EQ(moved.getExtDeclarations()[0], declaration);
    EXPECT_FALSE(header.isInitialized());
    EXPECT_TRUE(header.getExtDeclarations().empty());
    // A header that was moved from can be assigned to again and is then fully usable.
    header = std::move(moved);
    EXPECT_EQ(header.getAuthor(), "me");
    EXPECT_EQ(moved.getAuthor(), "");
    swap(header, moved);
    EXPECT_EQ(moved.getAuthor(), "me");
}

TEST(DDLHeader, CreateTakesTheDeclarationsOver)
{
    DDLHeader header;
    header.addExtDeclaration(new DDLExtDeclaration("old", "1"), -1);
    header.addExtDeclaration(new DDLExtDeclaration("kept", "2"), -1);
    // Remembered before create, to show later that the header kept this very object and did not
    // replace it with a copy.
    DDLExtDeclaration* kept = header.getExtDeclarations()[1];
    // The new list may contain declarations the header already owns. "kept" survives as the same
    // object, while "old" is missing from the list and drops out.
    EXPECT_TRUE(ku_util::result::isOk(header.create(DDLVersion(2, 0), "a", Date(2000, 1, 1),
                                                    Date(2000, 1, 2), "d",
                                                    {new DDLExtDeclaration("new", "3"), kept})));
    EXPECT_TRUE(header.isInitialized());
    EXPECT_EQ(header.getLanguageVersion(), DDLVersion(2, 0));
    EXPECT_EQ(keys(header), (std::vector<std::string>{"new", "kept"}));
    EXPECT_EQ(header.getExtDeclarations()[1], kept);
    // The declaration left out of the new list is deleted, not leaked.
    header.setExtDeclarations({kept});
    EXPECT_EQ(keys(header), std::vector<std::string>{"kept"});
}

TEST(DDLHeader, ExtDeclarationList)
{
    DDLHeader header;
    // A null declaration is ignored and adds no entry.
    header.addExtDeclaration(nullptr, 0);
    EXPECT_TRUE(header.getExtDeclarations().empty());
    header.addExtDeclaration(new DDLExtDeclaration("a", "1"), -1);
    // A position past the end appends, just as -1 does, while 0 inserts at the front. The calls
    // build a, then a b, then c a b, then c a b a; a repeated key is accepted.
    header.addExtDeclaration(new DDLExtDeclaration("b", "2"), 5);
    header.addExtDeclaration(new DDLExtDeclaration("c", "3"), 0);
    header.addExtDeclaration(new DDLExtDeclaration("a", "4"), -1);
    EXPECT_EQ(keys(header), (std::vector<std::string>{"c", "a", "b", "a"}));
    // Keys are compared with case, so "A" does not match "a".
    EXPECT_EQ(header.removeExtDeclaration("A"), ERR_NOT_FOUND);
    // Only the first match is removed: the "a" with value "1" goes and the one with "4" stays.
    EXPECT_TRUE(ku_util::result::isOk(header.removeExtDeclaration("a")));
    EXPECT_EQ(keys(header), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(header.getExtDeclarations()[2]->getValue(), "4");
}

TEST(DDLExtDeclaration, Create)
{
    DDLExtDeclaration declaration("key", "value");
    EXPECT_TRUE(declaration.isInitialized());
    EXPECT_EQ(declaration.getName(), "key");
    // An empty key is refused before anything changes, so key and value keep their earlier
    // contents.
    EXPECT_EQ(declaration.create("", "other"), ERR_INVALID_ARG);
    EXPECT_EQ(declaration.getKey(), "key");
    EXPECT_EQ(declaration.getValue(), "value");
    EXPECT_TRUE(ku_util::result::isOk(declaration.create("k2", "v2")));
    // The name follows the key, whether it is changed by create or by setKey.
    EXPECT_EQ(declaration.getName(), "k2");
    declaration.setValue("v3");
    declaration.setKey("k3");
    EXPECT_EQ(DDLExtDeclaration(declaration).getValue(), "v3");
    EXPECT_EQ(declaration.getName(), "k3");
}

} // namespace
