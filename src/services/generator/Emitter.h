#pragma once
// Writes the C++ of an analysed description: the shared forward header (enumerations, record
// declarations, type accessors), one header and one source per description file, the header that
// includes them all, and the declarations of the unit registration routines.
#include "Analyzer.h"

#include <map>
#include <string>

namespace servicegen {

class Emitter {
public:
    explicit Emitter(const Analyzer& a) : a_(a), d_(a.Input()) {}
    // File name -> content.
    std::map<std::string, std::string> Emit();

private:
    std::string ForwardHeader();
    std::string FileHeader(int file);
    std::string FileSource(int file);
    std::string AllTypesHeader();
    std::string UnitsHeader();

    std::string EmitRecordClass(const TypeDecl& t);
    std::string EmitRecordDefinitions(const TypeDecl& t);
    std::string EmitTypeAccessor(const TypeDecl& t);
    std::string EmitInterface(const InterfaceDecl& i);
    std::string EmitUnit(const UnitPlan& u);

    std::string CppNs(const TypeDecl& t) const;
    std::string ClassName(const TypeDecl& t) const;      // fully qualified
    std::string AccessorName(const TypeDecl& t) const;   // fully qualified X_Type
    std::string AccessorExpr(const Resolved& r) const;   // function pointer expression
    std::string StorageType(const ResolvedMember& m) const;
    std::string ValueType(const Resolved& element, const SourcePos& pos) const;
    std::string NamespaceRefExpr(NsSource source, const std::string& text) const;
    std::string EnumeratorName(const TypeDecl& t, std::size_t index) const;

    const Analyzer& a_;
    const Description& d_;
};

} // namespace servicegen
