#pragma once
// Reads description files into the model. Syntax errors are reported with the file and line.
#include "Model.h"

#include <string>

namespace servicegen {

class Parser {
public:
    explicit Parser(Description& out) : out_(out) {}
    void ParseFile(const std::string& path);
    void ParseText(const std::string& path, const std::string& text);

private:
    void ParseLine(const std::string& line, const SourcePos& pos);
    void ParseMember(const std::string& line, const SourcePos& pos);
    void ParseOp(const std::string& line, const SourcePos& pos);
    void ParseNamespace(const std::vector<std::string>& tokens, const SourcePos& pos);
    void ParseUnit(const std::vector<std::string>& tokens, const SourcePos& pos);
    void ParseInterface(const std::vector<std::string>& tokens, const SourcePos& pos);
    void ParseType(TypeKind kind, const std::vector<std::string>& tokens, const SourcePos& pos);
    void ParseTemplate(const std::vector<std::string>& tokens, const SourcePos& pos);
    void Instantiate(TypeDecl& record, const SourcePos& pos);

    Description& out_;
    Family family_ = Family::Required;
    bool familySet_ = false;
    int file_ = 0;
    TypeDecl* currentRecord_ = nullptr;
    TypeDecl* currentEnum_ = nullptr;      // an enumeration whose values may continue on indented lines
    TemplateDecl* currentTemplate_ = nullptr;
    bool afterInstance_ = false;   // the last declaration was a record made from a template
    InterfaceDecl* currentInterface_ = nullptr;
};

} // namespace servicegen
