" Corvane scripts: comments start with an apostrophe, and :make checks the
" script with the packer.
if exists('b:did_ftplugin')
  finish
endif
let b:did_ftplugin = 1

setlocal commentstring='\ %s
setlocal comments=:'
compiler corvane

let b:undo_ftplugin = 'setlocal commentstring< comments< makeprg< errorformat<'
