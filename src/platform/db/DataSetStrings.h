#pragma once
// A list of text lines: the SQL of a query and of an update object, the parameter list of the database
// component. A line may itself hold line breaks (a caller may add a whole statement as one line); the
// whole text is every line followed by a line break. Whoever owns the list is told after each change
// (once per BeginUpdate/EndUpdate bracket).
#include "platform/core/Api.h"
#include <functional>
#include <string>
#include <vector>

namespace vornu::db {

class VORNU_API TStrings {
public:
    TStrings() = default;
    TStrings(std::initializer_list<std::string> lines) : lines_(lines) {}
    // A copy carries the lines, not the owner's change handler.
    TStrings(const TStrings& other) : lines_(other.lines_) {}
    TStrings& operator=(const TStrings& other);

    int Count() const { return static_cast<int>(lines_.size()); }
    const std::string& operator[](int index) const;
    const std::string& Strings(int index) const { return (*this)[index]; }
    void Put(int index, const std::string& line);

    void Clear();
    int Add(const std::string& line);                   // returns the new line's index
    void Insert(int index, const std::string& line);    // index == Count() appends
    void Delete(int index);
    void AddStrings(const TStrings& other);
    void Assign(const TStrings& other);
    // Index of the first line equal to `line` without regard to the letter case of a to z; -1 if none.
    int IndexOf(const std::string& line) const;

    // Every line followed by "\n".
    std::string Text() const;
    // Splits at "\r\n", "\n" and "\r"; a final break does not make an empty last line.
    void SetText(const std::string& text);

    // name=value lines. Names compare without regard to letter case; a missing name reads "".
    std::string Values(const std::string& name) const;
    void SetValues(const std::string& name, const std::string& value);  // "" removes the line
    std::string Names(int index) const;
    int IndexOfName(const std::string& name) const;

    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();

    std::vector<std::string>::const_iterator begin() const { return lines_.begin(); }
    std::vector<std::string>::const_iterator end() const { return lines_.end(); }
    const std::vector<std::string>& Lines() const { return lines_; }

    // Called before a change (the owner may close a query) and after it.
    std::function<void()> OnChanging;
    std::function<void()> OnChange;

    bool operator==(const TStrings& other) const { return lines_ == other.lines_; }

private:
    void Changing();
    void Changed();
    void CheckIndex(int index, bool allowEnd) const;

    std::vector<std::string> lines_;
    int updateCount_ = 0;
    bool changedInUpdate_ = false;
};

} // namespace vornu::db
