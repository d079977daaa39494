" Corvane scripts, coloured line by line as the runner reads them: an
" apostrophe starts a comment wherever it stands, also inside quotes;
" keywords count only at the start of a line; the first of "==", "=" and
" "(" decides whether a line is a command assignment, an assignment or a
" call; a line with none of them, and no keyword, can only be a label.
" Copyright: The Corvane developers. License: MIT.
if exists('b:current_syntax')
  finish
endif

" Of two items that start at the same place, the one defined later wins,
" so the lines come from the least to the most particular.
syn match corvaneLabel "^[^=(']\+\%('\|$\)\@="

syn region corvaneCallLine start="^\%([^=(']*(\)\@=" end="$" oneline
      \ contains=corvaneCommand,corvaneArguments,corvaneComment
syn region corvaneAssignment matchgroup=corvaneOperator
      \ start="^[^=(']*\zs=" end="$" oneline
      \ contains=@corvaneExpression,corvaneComment
syn region corvaneCommandAssignment matchgroup=corvaneOperator
      \ start="^[^=(']*\zs==" end="$" oneline
      \ contains=corvaneCommand,corvaneArguments,corvaneComment

syn match corvaneDim "\c^dim\ze " nextgroup=corvaneDimNames
syn region corvaneDimNames start=" " end="$" oneline contained
      \ contains=corvaneComma,corvaneComment
syn match corvaneGoto "\c^goto\ze " nextgroup=corvaneGotoLabel
syn match corvaneGotoLabel " [^']*" contained
syn match corvaneBlockWord "\c^\%(if\|while\)\ze " nextgroup=corvaneCondition
syn region corvaneCondition start=" " end="$" oneline contained
      \ contains=@corvaneExpression,corvaneComparison,corvaneComment
syn match corvaneBlockWord "\c^\%(else\|end\)\%('\|$\)\@="

" The command name is all that stands before the first "(", blanks around
" it aside. The first ")" ends the arguments and every comma splits them,
" inside quotes too; what follows the ")" is never read.
syn match corvaneCommand contained
      \ "\c\%(^\|==\)\@<= *\zs\%(caption\|icon\|picture\|currentx\|currenty\|scaleheight\|scalewidth\|scaletop\|scaleleft\|show\|hide\|view\|dontview\|inputbox\|msgbox\|line\|point\|cls\|font\|fontbold\|nofontbold\|fontitalic\|nofontitalic\|fontunderline\|nofontunderline\|fontsize\|fontstrike\|nofontstrike\|shell\|create textbox\|seltext\|mid\|lcase\|ucase\|instr\|len\|chr\|asc\|reverse\) *\ze("
syn match corvaneArguments "\%(^[^(]*\)\@<=([^)']*)\=" contained
      \ contains=corvaneArgumentString,corvaneComma,corvaneOperator,corvaneParenthesis
syn match corvaneArgumentString +"[^",)']*"\=+ contained

syn cluster corvaneExpression contains=corvaneString,corvaneOperator,corvaneParenthesis
syn match corvaneString +"[^"']*"\=+ contained
syn match corvaneOperator "[-+*/\\^&]" contained
syn match corvaneComparison "[<>=]" contained
syn match corvaneParenthesis "[()]" contained
syn match corvaneComma "," contained

" Last, so that it wins everywhere; it stops short of the line's end, where
" the regions around it must still find theirs.
syn match corvaneComment "'.*"

hi def link corvaneComment Comment
hi def link corvaneString String
hi def link corvaneArgumentString String
hi def link corvaneBlockWord Conditional
hi def link corvaneGoto Statement
hi def link corvaneLabel Label
hi def link corvaneGotoLabel Label
hi def link corvaneDim Keyword
hi def link corvaneCommand Function
hi def link corvaneOperator Operator
hi def link corvaneComparison Operator
hi def link corvaneParenthesis Delimiter
hi def link corvaneComma Delimiter

let b:current_syntax = 'corvane'
