#pragma once
// What the hand-over keeps so that an interrupted import never strands its boxes. A new import is named by
// its reception from the first save of its row on (one transaction), and marked open until the import
// editor comes back to the hand-over. A mark still there at the next hand-over means the program was killed
// or crashed while the import was open: that import is emptied before the editor opens on it again, so
// reading the same file once more is never refused for the boxes of the attempt that did not finish.
namespace vornu::receiving {

// Inside the transaction of the new import row's save: the reception (when it is stored already) names
// the import and its layout, and the import is marked open for it. Run again by every later save of the
// row, with the same effect.
void VinculaImportacaoAberta(double IdRecepcao, bool RecepcaoGravada, double IdImportacao, double IdLayout);

// Whether the import is still marked open: its hand-over never came back.
bool ImportacaoAberta(double IdImportacao);

// Empties an import whose hand-over never came back, in one transaction: its reading-consistency rows, its
// items and files go, and it is pending again under its packing list. Left as it is (and false) when a
// box of it was received already or a reception uses its packing list: the editor then opens on it as
// it is.
bool EsvaziaImportacaoInterrompida(double IdImportacao);

// The hand-over came back: the import's open mark goes.
void FechaImportacaoAberta(double IdImportacao);

} // namespace vornu::receiving
