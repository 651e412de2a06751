<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="zh_CN">
<context>
    <name>DLXAppContext</name>
    <message>
        <source>The system database "%1" is missing or cannot be read.</source>
        <translation>系统数据库“%1”不存在或无法读取。</translation>
    </message>
    <message>
        <source>Corvane Loftwise 2.0</source>
        <translation>Corvane Loftwise 2.0</translation>
    </message>
</context>
<context>
    <name>DLXBusinessDataProcessor</name>
    <message>
        <source>Morphing bar details</source>
        <translation>正在转换钢筋明细</translation>
    </message>
</context>
<context>
    <name>DLXCentralProcessingUnit</name>
    <message>
        <source>The operation failed for an unknown reason.</source>
        <translation>操作因未知原因失败。</translation>
    </message>
</context>
<context>
    <name>DLXHelloWnd</name>
    <message>
        <source>New project</source>
        <translation>新建项目</translation>
    </message>
    <message>
        <source>Open project</source>
        <translation>打开项目</translation>
    </message>
    <message>
        <source>About Loft Wise</source>
        <translation>关于 Loftwise</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Loftwise community</source>
        <translation>Loftwise 社区</translation>
    </message>
    <message>
        <source>Quintar Resource</source>
        <translation>资源下载</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>操作说明</translation>
    </message>
    <message>
        <source>DirectionVideo</source>
        <translation>视频教程</translation>
    </message>
</context>
<context>
    <name>DLXLoginDlg</name>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>userName</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>passWard</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>DLXLoginDlg</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>register</source>
        <translation>注册</translation>
    </message>
    <message>
        <source>pwdback</source>
        <translation>找回密码</translation>
    </message>
    <message>
        <source>rememberpwd</source>
        <translation>记住密码</translation>
    </message>
    <message>
        <source>autologin</source>
        <translation>自动登录</translation>
    </message>
    <message>
        <source>login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>No system keyring is available: the password cannot be remembered.</source>
        <translation>没有可用的系统密钥环，无法记住密码。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>username or password isn't empty</source>
        <translation>用户名和密码不能为空</translation>
    </message>
    <message>
        <source>No account service is configured</source>
        <translation>未配置账号服务</translation>
    </message>
    <message>
        <source>UserName or PassWord Error, please confirm the account status</source>
        <translation>用户名或密码错误，请确认账号状态</translation>
    </message>
    <message>
        <source>Can't connect Nimbo service</source>
        <translation>无法连接账号服务</translation>
    </message>
    <message>
        <source>Account verification failed, please confirm the account status</source>
        <translation>账号验证失败，请确认账号状态</translation>
    </message>
</context>
<context>
    <name>DLXMainMenu</name>
    <message>
        <source>Project manage</source>
        <translation>项目管理</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>保存项目</translation>
    </message>
    <message>
        <source>Close Project</source>
        <translation>关闭项目</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Save TVQ Model</source>
        <translation>保存模型</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
</context>
<context>
    <name>DLXMainWindow</name>
    <message>
        <source>No account service is configured.</source>
        <translation>未配置账号服务。</translation>
    </message>
    <message>
        <source>ProjectNeedSave</source>
        <translation>项目已修改，是否保存？</translation>
    </message>
    <message>
        <source>Project1</source>
        <translation>项目1</translation>
    </message>
    <message>
        <source>The project "%1" could not be created.</source>
        <translation>无法创建项目“%1”。</translation>
    </message>
    <message>
        <source>Can not find file</source>
        <translation>找不到文件</translation>
    </message>
    <message>
        <source>importProject</source>
        <translation>导入项目</translation>
    </message>
    <message>
        <source>ZPJ Project File(*.ZPJ)</source>
        <translation>ZPJ 项目文件(*.ZPJ)</translation>
    </message>
    <message>
        <source>SaveSucess</source>
        <translation>保存成功！</translation>
    </message>
    <message>
        <source>ZPJ</source>
        <translation>ZPJ</translation>
    </message>
    <message>
        <source>Not saved yet:</source>
        <translation>尚未保存：</translation>
    </message>
    <message>
        <source>The project list could not be updated: %1</source>
        <translation>项目列表无法更新：%1</translation>
    </message>
</context>
<context>
    <name>DLXMessages</name>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>版本：</translation>
    </message>
</context>
<context>
    <name>DLXNewFloorPromptDlg</name>
    <message>
        <source>Stop displaying this dialog.</source>
        <translation>不再显示此对话框。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Please create buildings and floors properly. They cannot be modified after uploading a model.</source>
        <translation>请正确创建楼栋和楼层，上传模型后将无法修改。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>DLXNewProjectFrm</name>
    <message>
        <source>new Project</source>
        <translation>新建项目</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>ProjectName:</source>
        <translation>项目名称：</translation>
    </message>
    <message>
        <source>btnOk</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>btnCancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>DLXProject</name>
    <message>
        <source>Saving...</source>
        <translation>正在保存……</translation>
    </message>
</context>
<context>
    <name>DLXProjectManagerFrm</name>
    <message>
        <source>showWhenStart</source>
        <translation>启动时显示</translation>
    </message>
    <message>
        <source>project manage</source>
        <translation>项目管理</translation>
    </message>
    <message>
        <source>min</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>AddProject</source>
        <translation>新建项目</translation>
    </message>
    <message>
        <source>DeleteProject</source>
        <translation>删除项目</translation>
    </message>
    <message>
        <source>importProject</source>
        <translation>导入项目</translation>
    </message>
    <message>
        <source>exportProject</source>
        <translation>导出项目</translation>
    </message>
    <message>
        <source>btnOpenProject</source>
        <translation>打开项目</translation>
    </message>
    <message>
        <source>btnClose</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>错误！</translation>
    </message>
    <message>
        <source>Data can't be retrieved from server!</source>
        <translation>无法从服务器获取数据！</translation>
    </message>
    <message>
        <source>NeedSelectProject</source>
        <translation>请先选择一个项目。</translation>
    </message>
    <message>
        <source>The project "%1" could not be created.</source>
        <translation>无法创建项目“%1”。</translation>
    </message>
    <message>
        <source>ConfirmDeleteMsg</source>
        <translation>确定要删除所选项目吗？</translation>
    </message>
    <message>
        <source>Can not delete current Project</source>
        <translation>不能删除当前打开的项目</translation>
    </message>
    <message>
        <source>The project could not be deleted.</source>
        <translation>无法删除项目。</translation>
    </message>
    <message>
        <source>DLX Project File(*.DLX)</source>
        <translation>DLX 项目文件(*.DLX)</translation>
    </message>
    <message>
        <source>The project could not be exported to "%1".</source>
        <translation>无法将项目导出到“%1”。</translation>
    </message>
    <message>
        <source>exportProjectSucess</source>
        <translation>项目导出成功！</translation>
    </message>
    <message>
        <source>InvalidFile</source>
        <translation>无效的项目文件。</translation>
    </message>
    <message>
        <source>The open project cannot be replaced by an import.</source>
        <translation>不能用导入替换当前打开的项目。</translation>
    </message>
    <message>
        <source>The project could not be imported from "%1".</source>
        <translation>无法从“%1”导入项目。</translation>
    </message>
    <message>
        <source>importProjectSucess</source>
        <translation>项目导入成功！</translation>
    </message>
</context>
<context>
    <name>DLXProjectWindow</name>
    <message>
        <source>Project Opening...</source>
        <translation>正在打开项目……</translation>
    </message>
    <message>
        <source>InvalidFile</source>
        <translation>无效的项目文件。</translation>
    </message>
    <message>
        <source>case 1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Loftwise Project File(*.ZPJ)</source>
        <translation>Loftwise 项目文件(*.ZPJ)</translation>
    </message>
    <message>
        <source>The project could not be saved to "%1".</source>
        <translation>无法将项目保存到“%1”。</translation>
    </message>
    <message>
        <source>The project could not be saved to "%1": %2</source>
        <translation>无法将项目保存到“%1”：%2</translation>
    </message>
    <message>
        <source>project*.ZPJ</source>
        <translation>项目*.ZPJ</translation>
    </message>
    <message>
        <source>project</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>The project file &quot;%1&quot; cannot be opened: %2</source>
        <translation>项目文件“%1”无法打开：%2</translation>
    </message>
</context>
<context>
    <name>DLXRichEditDlg</name>
    <message>
        <source>Please input </source>
        <translation>请输入</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>DLXSettingDlg</name>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Model Color</source>
        <translation>模型颜色</translation>
    </message>
    <message>
        <source>Axis Setting</source>
        <translation>轴网设置</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>CANNCLE</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Auto Prompt Save</source>
        <translation>自动提示保存</translation>
    </message>
    <message>
        <source>Auto Save when close</source>
        <translation>关闭项目时自动保存</translation>
    </message>
    <message>
        <source>The space time of Prompt to save(1-360)minute</source>
        <translation>提示保存的间隔时间(1-360)分钟</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>类型：</translation>
    </message>
    <message>
        <source>Query</source>
        <translation>查询</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>ExpandAll</source>
        <translation>全部展开</translation>
    </message>
    <message>
        <source>CollapseAll</source>
        <translation>全部折叠</translation>
    </message>
    <message>
        <source>Texture</source>
        <translation>纹理</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.bmp)</source>
        <translation>图片 (*.png *.jpg *.jpeg *.bmp)</translation>
    </message>
    <message>
        <source>The picture "%1" cannot be read: %2</source>
        <translation>无法读取图片“%1”：%2</translation>
    </message>
    <message>
        <source>The picture could not be copied into the project.</source>
        <translation>无法将图片复制到项目中。</translation>
    </message>
</context>
<context>
    <name>DLXSimpleDepthSettingDialog</name>
    <message>
        <source>Set Depth</source>
        <translation>设置深度</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Manual Adjust</source>
        <translation>手动调整</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>DLXSkinWindow</name>
    <message>
        <source>Corvane Change Skin</source>
        <translation>更换皮肤</translation>
    </message>
    <message>
        <source>close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>DLXTitleWidget</name>
    <message>
        <source>Project Manage</source>
        <translation>项目管理</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>SaveAs</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>NavigateMenu</source>
        <translation>导航菜单</translation>
    </message>
    <message>
        <source>sign up</source>
        <translation>注册</translation>
    </message>
    <message>
        <source>login</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>feed back</source>
        <translation>意见反馈</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Main menu</source>
        <translation>主菜单</translation>
    </message>
    <message>
        <source>Change skin</source>
        <translation>更换皮肤</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>DLXXKQCloudLogin</name>
    <message>
        <source>IsRememberUser</source>
        <translation>记住用户</translation>
    </message>
    <message>
        <source>LoginCloud</source>
        <translation>登录云服务</translation>
    </message>
    <message>
        <source>UserName</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>open use CorvaneSoft Loftwize</source>
        <translation>使用 CorvaneSoft Loftwise 打开</translation>
    </message>
    <message>
        <source>error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Cannot start server process!</source>
        <translation>无法启动服务器进程！</translation>
    </message>
    <message>
        <source>Project creating...</source>
        <translation>正在创建项目……</translation>
    </message>
    <message>
        <source>ServerDisconnetError</source>
        <translation>数据服务器没有响应。</translation>
    </message>
    <message>
        <source>ServerError</source>
        <translation>数据服务器报告错误</translation>
    </message>
    <message>
        <source>The call to the data server was cancelled.</source>
        <translation>对数据服务器的调用已取消。</translation>
    </message>
    <message>
        <source>Waiting for the data server...</source>
        <translation>正在等待数据服务器...</translation>
    </message>
    <message>
        <source>The project file names no project.</source>
        <translation>项目文件未指明项目。</translation>
    </message>
    <message>
        <source>The data server has no project %1.</source>
        <translation>数据服务器上没有项目 %1。</translation>
    </message>
</context>
<context>
    <name>DLXCallWaitWindow</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>正在取消...</translation>
    </message>
</context>
<context>
    <name>DLXUnsavedEdits</name>
    <message numerus="yes">
        <source>%n added</source>
        <translation>
            <numerusform>新增 %n 条</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n changed</source>
        <translation>
            <numerusform>修改 %n 条</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n deleted</source>
        <translation>
            <numerusform>删除 %n 条</numerusform>
        </translation>
    </message>
</context>
</TS>