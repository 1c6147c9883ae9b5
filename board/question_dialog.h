// The dialog in which the user types the question for a new spread.
#pragma once

// Asks for the question in a field of 60 characters. Enter keeps the typed text as
// QuestionText; Esc leaves QuestionText as it was, so an earlier spread keeps its question.
// QuestionConfirmed tells which. The screen under the dialog is put back.
void QuestionDialog();

constexpr int kQuestionLength = 60;
