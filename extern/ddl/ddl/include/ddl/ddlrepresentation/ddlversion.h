// Language version of a description: major and minor, where 1.1 is the
// version written "1.0+". The constants are constant-initialised, so static
// initialisers of other translation units may use them.
#ifndef DDL_DDLREPRESENTATION_DDLVERSION_H
#define DDL_DDLREPRESENTATION_DDLVERSION_H

#include <cstdint>
#include <string>

namespace ddl
{

// Value type of two unsigned numbers, ordered by major first and then by minor. The other
// comparisons are built from == and <, so a change to the ordering belongs in those two alone.
class DDLVersion
{
public:
    /// The default version, 4.1.
    constexpr DDLVersion();
    constexpr DDLVersion(uint32_t major, uint32_t minor) : _major(major), _minor(minor) {}

    constexpr uint32_t getMajor() const { return _major; }
    constexpr uint32_t getMinor() const { return _minor; }

    /// "1.0+" for 1.1, else "%u.%02u" (4.1 gives "4.01").
    std::string toString() const;
    /// Never fails: unreadable text gives 0.0.
    static DDLVersion fromString(const std::string& text);

    /// From 1.0 up to the current version, both included.
    bool isValidVersion() const;

    constexpr bool operator==(const DDLVersion& other) const
    {
        return _major == other._major && _minor == other._minor;
    }
    constexpr bool operator!=(const DDLVersion& other) const { return !(*this == other); }
    constexpr bool operator<(const DDLVersion& other) const
    {
        // The minor number counts only between equal majors: 1.2 < 2.0 is settled by the major,
        // 4.0 < 4.1 by the minor.
        return _major < other._major || (_major == other._major && _minor < other._minor);
    }
    constexpr bool operator>(const DDLVersion& other) const { return other < *this; }
    constexpr bool operator<=(const DDLVersion& other) const { return !(*this > other); }
    constexpr bool operator>=(const DDLVersion& other) const { return !(*this < other); }

    /// ddl_version_current.
    static constexpr const DDLVersion& getDefaultVersion();

    // Declared const and not constexpr, because the class is still incomplete here and cannot hold
    // constexpr members of its own type. The inline definitions after the class add the constexpr.
    static const DDLVersion ddl_version_invalid;
    static const DDLVersion ddl_version_10;
    static const DDLVersion ddl_version_11;
    static const DDLVersion ddl_version_12;
    static const DDLVersion ddl_version_20;
    static const DDLVersion ddl_version_30;
    static const DDLVersion ddl_version_40;
    static const DDLVersion ddl_version_41;
    static const DDLVersion ddl_version_current;

private:
    uint32_t _major;
    uint32_t _minor;
};

// Orders below each of the other constants, so it also fails any check for 1.0 or later.
inline constexpr DDLVersion DDLVersion::ddl_version_invalid{0, 0};
inline constexpr DDLVersion DDLVersion::ddl_version_10{1, 0};
inline constexpr DDLVersion DDLVersion::ddl_version_11{1, 1};
inline constexpr DDLVersion DDLVersion::ddl_version_12{1, 2};
inline constexpr DDLVersion DDLVersion::ddl_version_20{2, 0};
inline constexpr DDLVersion DDLVersion::ddl_version_30{3, 0};
inline constexpr DDLVersion DDLVersion::ddl_version_40{4, 0};
inline constexpr DDLVersion DDLVersion::ddl_version_41{4, 1};
// Has to follow ddl_version_41, whose value it copies at compile time. Naming another constant
// here also changes what default construction and getDefaultVersion give.
inline constexpr DDLVersion DDLVersion::ddl_version_current{DDLVersion::ddl_version_41};

constexpr const DDLVersion& DDLVersion::getDefaultVersion()
{
    return ddl_version_current;
}

// Copies the current version through the implicit copy constructor. It stands after
// getDefaultVersion because a constexpr function serves in constant expressions only once it is
// defined.
constexpr DDLVersion::DDLVersion() : DDLVersion(getDefaultVersion()) {}

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLVERSION_H
