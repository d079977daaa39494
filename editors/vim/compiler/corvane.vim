" The packer's check: it reads the script as the runner will and reports,
" as SCRIPT:LINE:COLUMN: warning: TEXT, where it does something else than
" it seems to.
if exists('current_compiler')
  finish
endif
let current_compiler = 'corvane'

if exists(':CompilerSet') != 2
  command -nargs=* CompilerSet setlocal <args>
endif

CompilerSet makeprg=corvane-pack\ --check\ %:S
CompilerSet errorformat=%f:%l:%c:\ %trror:\ %m,%f:%l:%c:\ %tarning:\ %m,%-G%.%#
